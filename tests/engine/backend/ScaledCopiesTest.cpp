// The software renderer's scaled copies: made for a picture drawn at one size frame after
// frame, drawing the same pixels as the picture scaled on every draw, clipped by the frame.

#include "engine/backend/ScaledCopies.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/asset/Texture.h"
#include "engine/backend/SurfaceRenderer.h"
#include "engine/director/Director.h"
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
