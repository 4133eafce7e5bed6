// The software renderer's scaled copies: made for a picture drawn at one size frame after
// frame, drawing the same pixels as the picture scaled on every draw, clipped by the frame;
// flat colours likewise, as planes of their colour or plain fills.

#include "engine/backend/ScaledCopies.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/asset/Texture.h"
#include "engine/backend/SurfaceRenderer.h"
#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/HeadlessApp.h"

namespace {

/// A 16 × 8 picture of four colours in quarters, half of it translucent.
SDL_Surface* quarters() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            const Uint32 colour =
                x < 8 ? (y < 4 ? 0xffff0000 : 0xff00ff00) : (y < 4 ? 0x800000ff : 0x80ffffff);
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = colour;
        }
    return s;
}

TEST(ScaledCopies, AreMadeForTheSameDrawTwoFramesInARowAndFreedWhenUnused) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    SDL_Surface* picture = quarters();
    SDL_Texture* tex = SDL_CreateTextureFromSurface(r, picture);
    {
        vmq::ScaledCopies copies(r);
        const vmq::ScaledCopies::Key key{1, tex, {0, 0, 16, 8}, 40, 20, SDL_FLIP_NONE};
        EXPECT_EQ(copies.find(key), nullptr) << "a first sight draws the picture scaled";
        copies.endFrame();
        EXPECT_NE(copies.find(key), nullptr);
        EXPECT_EQ(copies.bytes(), 40u * 20 * 4);
        // A flat colour's plane keeps the same way; another colour is another plane.
        const vmq::ScaledCopies::Key plane{.width = 40, .height = 20, .colour = 0x102030};
        EXPECT_EQ(copies.find(plane), nullptr);
        copies.endFrame();
        EXPECT_NE(copies.find(plane), nullptr);
        EXPECT_EQ(copies.find({.width = 40, .height = 20, .colour = 0x102031}), nullptr);
        EXPECT_EQ(copies.bytes(), 2u * 40 * 20 * 4);
        // A size that changes every frame (a bouncing button) never makes one.
        for (int i = 0; i < 5; ++i) {
            copies.endFrame();
            EXPECT_EQ(copies.find({1, tex, {0, 0, 16, 8}, 41 + i, 20, SDL_FLIP_NONE}), nullptr);
        }
        // Another picture (a new serial) at the same handle and size is not taken for it.
        EXPECT_EQ(copies.find({2, tex, {0, 0, 16, 8}, 40, 20, SDL_FLIP_NONE}), nullptr);
        for (int i = 0; i < 61; ++i) copies.endFrame();
        EXPECT_EQ(copies.bytes(), 0u);
    }
    SDL_DestroyTexture(tex);
    SDL_FreeSurface(picture);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}

// Channels (colour only: a window shows every pixel opaque) of `b` that differ from `a` by more
// than `tolerance`.
int differingChannels(const SDL_Surface* a, const SDL_Surface* b, int tolerance) {
    int differing = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            const Uint8* pa = static_cast<const Uint8*>(a->pixels) + y * a->pitch + x * 4;
            const Uint8* pb = static_cast<const Uint8*>(b->pixels) + y * b->pitch + x * 4;
            for (int c = 0; c < 3; ++c) differing += std::abs(pa[c] - pb[c]) > tolerance ? 1 : 0;
        }
    return differing;
}

TEST(ScaledCopies, FlatColoursAsPlanesAndFillsDrawWhatTheShapesDrew) {
    vmq::testing::HeadlessApp app({"", {540, 304}, {540, 404}});
    auto scene = vmq::Scene::create();
    auto picture = vmq::Sprite::createWithTexture(vmq::Texture::createFromSurface(quarters(), "q"));
    picture->setPosition(270, 152);
    picture->setScale(30.0f);
    scene->addChild(picture.get());
    // A dim over everything, see-through colours hanging over the design area's edges and at
    // fractions of a point, an opaque one, and one faded by its node's opacity.
    struct Flat {
        vmq::Color4B colour;
        float x, y, w, h;
        uint8_t opacity = 255;
    };
    const Flat flats[] = {
        {.colour = {0, 0, 0, 110}, .x = 0, .y = 0, .w = 540, .h = 304},
        {.colour = {200, 120, 60, 77}, .x = -20.3f, .y = 250.6f, .w = 100.2f, .h = 90.5f},
        {.colour = {255, 255, 255, 128}, .x = 480.5f, .y = -10, .w = 90, .h = 60.25f},
        {.colour = {10, 200, 30, 255}, .x = 200.4f, .y = 100.6f, .w = 40.3f, .h = 20.2f},
        {.colour = {250, 10, 10, 200}, .x = 300, .y = 40, .w = 80, .h = 80, .opacity = 90},
    };
    for (const Flat& f : flats) {
        auto layer = vmq::LayerColor::create(f.colour, f.w, f.h);
        layer->setPosition(f.x, f.y);
        layer->setOpacity(f.opacity);
        scene->addChild(layer.get());
    }
    app.run(scene);
    vmq::SurfaceRenderer shot(540, 404);
    ASSERT_TRUE(shot.ok());
    vmq::Director& d = vmq::Director::instance();
    d.drawScene(shot);
    SDL_Surface* asShapes = SDL_DuplicateSurface(shot.surface());
    d.drawScene(shot);
    d.drawScene(shot);  // from the planes now
    // SDL blends a shape and a copy with different roundings: a step or two of a channel.
    EXPECT_EQ(differingChannels(asShapes, shot.surface(), 2), 0);
    EXPECT_EQ(shot.pixel(300, 20).r, 0) << "the top bar stays clear";
    const vmq::Color4B opaque = shot.pixel(220, 404 - 50 - 111);
    EXPECT_EQ(opaque.g, 200) << "an opaque colour covers what is under it";
    SDL_FreeSurface(asShapes);
}

TEST(ScaledCopies, DrawWhatThePictureScaledDrewClippedToTheDesignArea) {
    vmq::testing::HeadlessApp app({"", {540, 304}, {540, 404}});
    auto scene = vmq::Scene::create();
    // Scaled by a fraction, one mirrored and hanging over the design area's top edge and
    // into the letterbox bar, one faded.
    auto plain = vmq::Sprite::createWithTexture(vmq::Texture::createFromSurface(quarters(), "q"));
    plain->setPosition(100, 100);
    plain->setScale(2.6f, 3.3f);
    auto over = vmq::Sprite::createWithTexture(plain->getTexture());
    over->setPosition(300, 300);
    over->setScale(-4.1f, 2.2f);
    auto faded = vmq::Sprite::createWithTexture(plain->getTexture());
    faded->setPosition(400, 80);
    faded->setScale(3.5f);
    faded->setOpacity(100);
    for (vmq::Node* n : {plain.get(), over.get(), faded.get()}) scene->addChild(n);
    app.run(scene);
    vmq::SurfaceRenderer shot(540, 404);
    ASSERT_TRUE(shot.ok());
    vmq::Director& d = vmq::Director::instance();
    d.drawScene(shot);
    SDL_Surface* scaledEachDraw = SDL_DuplicateSurface(shot.surface());
    d.drawScene(shot);
    d.drawScene(shot);  // from the copies now
    int differing = 0;
    for (int y = 0; y < 404; ++y)
        for (int x = 0; x < 540; ++x) {
            const Uint8* a =
                static_cast<Uint8*>(scaledEachDraw->pixels) + y * scaledEachDraw->pitch + x * 4;
            const Uint8* b =
                static_cast<Uint8*>(shot.surface()->pixels) + y * shot.surface()->pitch + x * 4;
            // Colour only: a window shows every pixel opaque, whatever the alpha holds.
            for (int c = 0; c < 3; ++c) differing += std::abs(a[c] - b[c]) > 1 ? 1 : 0;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(shot.pixel(300, 20).r, 0) << "the top bar stays clear";
    EXPECT_EQ(shot.pixel(300, 60).a, 255);
    SDL_FreeSurface(scaledEachDraw);
}

}  // namespace
