/*
 * Drives the director through a headless app and checks three things: how the 540 x 304 design
 * area maps onto frames of other shapes, how the scene stack changes as scenes are pushed and
 * popped, and what ends up in the pixels. The picture tests build a scene, run it, then have the
 * director draw it into a SurfaceRenderer whose pixels are read back. Scene positions count y
 * upward and pixel rows count downward, so a sprite at y = 100 in a 304-high frame is centred on
 * row 204.
 */
#include "engine/director/Director.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/backend/SurfaceRenderer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/LogCapture.h"
#include "tests/engine/ScratchDir.h"

namespace {

// A frame size and the viewport expected for it. The scale is the smaller of w / 540 and h / 304,
// and each offset is half of what is left over: 1080 x 800 gives min(2, 2.63) = 2, a picture 608
// high and bars of (800 - 608) / 2 = 96.
struct ViewCase {
    float w, h, scale, offX, offY;
};

class ShowAll : public ::testing::TestWithParam<ViewCase> {};

TEST_P(ShowAll, ScalesUniformlyWithBarsWhereTheAspectDiffers) {
    vmq::testing::HeadlessApp app;
    auto& d = vmq::Director::instance();
    d.setFrameSize(GetParam().w, GetParam().h);
    const vmq::Viewport& v = d.viewport();
    EXPECT_NEAR(v.scale, GetParam().scale, 1e-4);
    EXPECT_NEAR(v.offsetX, GetParam().offX, 1e-3);
    EXPECT_NEAR(v.offsetY, GetParam().offY, 1e-3);
    EXPECT_EQ(d.visibleSize(), (vmq::Size{540, 304}));
    EXPECT_EQ(d.visibleOrigin(), (vmq::Vec2{0, 0}));
    // The design corners land on the picture's corners inside the bars.
    const vmq::Vec2 topLeft = v.toPixels({0, 304});
    // The design's top edge is y = 304, so that corner lands on the smallest pixel row of the
    // picture, which is the offset itself.
    EXPECT_NEAR(topLeft.x, GetParam().offX, 1e-3);
    EXPECT_NEAR(topLeft.y, GetParam().offY, 1e-3);
    // pixelToDesign has to undo toPixels, bars included, or touches would land beside what is
    // drawn.
    const vmq::Vec2 back = d.pixelToDesign(v.toPixels({100, 50}));
    EXPECT_NEAR(back.x, 100, 1e-3);
    EXPECT_NEAR(back.y, 50, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Frames, ShowAll,
                         ::testing::Values(ViewCase{1080, 608, 2, 0, 0},
                                           ViewCase{1080, 800, 2, 0, 96},
                                           ViewCase{1920, 608, 2, 420, 0},
                                           ViewCase{270, 152, 0.5f, 0, 0}));

// Each test gets a new fixture, and app is declared before d so that the headless kit is set up
// before the test uses the director.
class SceneStack : public ::testing::Test {
  protected:
    vmq::testing::HeadlessApp app;
    vmq::Director& d = vmq::Director::instance();
};

TEST_F(SceneStack, PushCoversPopUncoversAndPopScenesPopsSeveral) {
    auto a = vmq::Scene::create(), b = vmq::Scene::create(), c = vmq::Scene::create();
    app.run(a);
    d.pushScene(b);
    // The top of the stack changes at once; which scenes are running is checked after a frame has
    // been stepped.
    EXPECT_EQ(d.runningScene(), b.get());
    app.frames(1);
    EXPECT_FALSE(a->isRunning());
    EXPECT_TRUE(b->isRunning());
    d.pushScene(c);
    app.frames(1);
    // Takes off c and b together, leaving 3 - 2 = 1 scene.
    d.popScenes(2);
    app.frames(1);
    EXPECT_EQ(d.runningScene(), a.get());
    EXPECT_TRUE(a->isRunning());
    EXPECT_FALSE(b->isRunning());
    EXPECT_FALSE(c->isRunning());
    EXPECT_EQ(d.sceneCount(), 1u);
    EXPECT_FALSE(d.hasEnded());
}

TEST_F(SceneStack, PopThenPushInOneCallbackReplacesTheTop) {
    auto base = vmq::Scene::create(), level = vmq::Scene::create();
    app.run(base);
    d.pushScene(level);
    app.frames(1);
    vmq::RefPtr<vmq::Scene> fresh = vmq::Scene::create();
    // Counts the updates of the covered scene. With an interval of 0 its callback would run in any
    // frame in which base was running, so a brief return to base between the pop and the push
    // would show here.
    int baseEntered = 0;
    base->schedule([&](float) { ++baseEntered; }, 0.0f, "watch");
    level->scheduleOnce(
        [&](float) {
            // After the pop, base is on top until the next line pushes fresh, all inside the
            // callback of the scene being removed.
            d.popScene();
            d.pushScene(fresh);
        },
        0.0f, "replace");
    app.frames(2);
    EXPECT_EQ(d.runningScene(), fresh.get());
    EXPECT_TRUE(fresh->isRunning());
    // base and fresh: level was replaced, not covered.
    EXPECT_EQ(d.sceneCount(), 2u);
    EXPECT_EQ(baseEntered, 0);  // the scene below never ran in between
}

TEST_F(SceneStack, PoppingTheLastSceneEndsTheGame) {
    app.run(vmq::Scene::create());
    d.popScene();
    // Checked without stepping a frame: the pop itself marks the end.
    EXPECT_TRUE(d.hasEnded());
}

TEST(Screenshot, AHeadlessRunDecodesAPictureOnlyWhenItIsDrawn) {
    coretest::ScratchDir dir;
    // The picture is saved under res/ but asked for as plain "green.png", so it is found through
    // the resource folder.
    std::filesystem::create_directories(dir.path() + "/res");
    SDL_Surface* green = SDL_CreateRGBSurfaceWithFormat(0, 540, 304, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(green, nullptr, SDL_MapRGBA(green->format, 20, 220, 30, 255));
    ASSERT_EQ(IMG_SavePNG(green, (dir.path() + "/res/green.png").c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(green);

    vmq::testing::HeadlessApp app({dir.path(), {540, 304}, {540, 304}});
    auto scene = vmq::Scene::create();
    vmq::RefPtr<vmq::Sprite> sprite = vmq::Sprite::create("green.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition({270, 152});
    scene->addChild(sprite);
    app.run(scene);
    app.frames(10);  // stepped and "drawn" by the counting renderer: only the size is needed
    EXPECT_EQ(sprite->getContentSize(), (vmq::Size{540, 304}));
    EXPECT_FALSE(sprite->getTexture()->hasPixels());

    // This renderer produces real pixels, so drawing with it forces the decode that the ten frames
    // before did without.
    vmq::SurfaceRenderer shot(540, 304);
    ASSERT_TRUE(shot.ok());
    vmq::Director::instance().drawScene(shot);
    EXPECT_TRUE(sprite->getTexture()->hasPixels());
    EXPECT_EQ(shot.pixel(270, 152).g, 220);
}

TEST(Screenshot, LayerColourFillsTheVisibleAreaAndBarsStayClear) {
    vmq::testing::HeadlessApp app({"", {540, 304}, {540, 404}});
    auto scene = vmq::Scene::create();
    scene->addChild(vmq::LayerColor::create({200, 10, 10, 255}));
    app.run(scene);
    vmq::SurfaceRenderer shot(540, 404);
    ASSERT_TRUE(shot.ok());
    vmq::Director::instance().drawScene(shot);
    // The scale is 1 here and the bars are (404 - 304) / 2 = 50 rows each, so row 202 is the
    // middle of the picture.
    const vmq::Color4B inside = shot.pixel(270, 202);
    EXPECT_EQ(inside.r, 200);
    EXPECT_EQ(inside.g, 10);
    const vmq::Color4B bar = shot.pixel(270, 10);  // the top bar is 50 pixels high
    EXPECT_EQ(bar.r, 0);
    coretest::ScratchDir dir;
    EXPECT_TRUE(app.screenshot(dir.path() + "/shot.png"));
}

TEST(Screenshot, RotatedTintedSpritesDrawTheSameInBothQuadModes) {
    coretest::ScratchDir dir;
    dir.png("w.png", 20, 10);
    vmq::testing::HeadlessApp app({dir.path(), {540, 304}, {540, 304}});
    auto scene = vmq::Scene::create();
    auto s = vmq::Sprite::create("w.png");
    s->setPosition(100, 100);
    s->setRotation(90);
    s->setScale(-2, 3);
    s->setColor({0, 255, 0});
    scene->addChild(s);
    app.run(scene);
    // Both ways of drawing a quad must pass the same probes.
    for (vmq::QuadMode mode : {vmq::QuadMode::CopyEx, vmq::QuadMode::Geometry}) {
        vmq::SurfaceRenderer shot(540, 304);
        shot.setQuadMode(mode);
        vmq::Director::instance().drawScene(shot);
        // Turned a quarter: 30 wide (3 × 10), 40 high (2 × 20), centred at (100, 204 px).
        EXPECT_EQ(shot.pixel(100, 204).g, 255);
        EXPECT_EQ(shot.pixel(100, 204).r, 0);
        // The sprite covers columns 85 to 115 and rows 184 to 224. The four probes lie just inside
        // and just outside those edges, and an unturned 40 x 30 sprite would fail at column 118
        // and row 222.
        EXPECT_EQ(shot.pixel(112, 204).g, 255);
        EXPECT_EQ(shot.pixel(100, 222).g, 255);
        EXPECT_EQ(shot.pixel(118, 204).g, 0);
        EXPECT_EQ(shot.pixel(100, 227).g, 0);
    }
}

TEST(Screenshot, AFramePackedTurnedShowsUpright) {
    vmq::testing::HeadlessApp app({"", {540, 304}, {540, 304}});
    // A 10 × 20 texture: left half red, right half green. The frame is a 20 × 10 picture packed
    // turned clockwise, so its top half is the texture's right (green) column.
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, 10, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect left{0, 0, 5, 20}, right{5, 0, 5, 20};
    SDL_FillRect(surf, &left, SDL_MapRGBA(surf->format, 255, 0, 0, 255));
    SDL_FillRect(surf, &right, SDL_MapRGBA(surf->format, 0, 255, 0, 255));
    auto tex = vmq::Texture::createFromSurface(surf, "halves");
    // The rectangle gives the upright size, 20 x 10; the true flag says the pixels lie turned, so
    // the area used in the texture is 10 wide and 20 high.
    auto frame = vmq::SpriteFrame::create(tex, {0, 0, 20, 10}, true, {}, {20, 10});
    auto scene = vmq::Scene::create();
    auto s = vmq::Sprite::createWithSpriteFrame(frame);
    s->setPosition(100, 100);
    scene->addChild(s);
    app.run(scene);
    EXPECT_EQ(s->getContentSize(), (vmq::Size{20, 10}));
    // The same texture unturned beside it, mirrored: its red half shows on the right.
    auto plain = vmq::Sprite::createWithTexture(tex);
    plain->setPosition(200, 100);
    plain->setFlippedX(true);
    scene->addChild(plain);
    for (float turn : {0.0f, 180.0f}) {
        s->setRotation(turn);
        // A half turn plus a vertical flip equals a left-right mirror, which cannot be seen here
        // since each half is one colour across its width.
        s->setFlippedY(turn != 0);  // upside down and flipped back: upright again
        for (vmq::QuadMode mode : {vmq::QuadMode::CopyEx, vmq::QuadMode::Geometry}) {
            vmq::SurfaceRenderer shot(540, 304);
            shot.setQuadMode(mode);
            vmq::Director::instance().drawScene(shot);
            SCOPED_TRACE(turn);
            SCOPED_TRACE(mode == vmq::QuadMode::CopyEx ? "copy" : "geometry");
            // Centred on (100, 204), the frame covers columns 90 to 110 and rows 199 to 209, so
            // 201 and 206 fall on either side of the middle.
            EXPECT_EQ(shot.pixel(100, 201).g, 255);  // upper half
            EXPECT_EQ(shot.pixel(100, 206).r, 255);  // lower half
            EXPECT_EQ(shot.pixel(108, 201).g, 255);  // 20 wide
            EXPECT_EQ(shot.pixel(112, 201).g, 0);
            // The plain sprite is 10 wide around column 200, so 197 and 203 are in its left and
            // right halves.
            EXPECT_EQ(shot.pixel(197, 200).g, 255);  // mirrored: green on the left
            EXPECT_EQ(shot.pixel(203, 200).r, 255);
        }
    }
}

TEST(MissingPicture, LogsOneLineAndGivesASpriteOfSizeZeroThatDrawsNothing) {
    vmq::testing::HeadlessApp app;
    // Has to exist before the sprite is created, as the warning is logged during create.
    vmq::testing::LogCapture log{vmq::LogLevel::Warning};
    auto s = vmq::Sprite::create("pictures/none.png");
    ASSERT_TRUE(s);
    // The caller still gets a usable sprite, not null, so it can be added to a scene like any
    // other.
    EXPECT_EQ(s->getContentSize(), (vmq::Size{0, 0}));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("pictures/none.png"), std::string::npos);
    auto scene = vmq::Scene::create();
    scene->addChild(s);
    app.run(scene);
    EXPECT_EQ(app.renderer().lastFrameQuads(), 0u);
}

}  // namespace
