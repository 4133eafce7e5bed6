/*
 * Runs the application loop headless with a small delegate and checks the exit code, the number of
 * frames and the clock. `run` launches the delegate, whose scene counts its own steps, while a
 * frame hook can watch or stop the loop from outside. The runs end in three ways: the time is up,
 * the launch fails, or the director is told to end.
 */
#include "engine/backend/Application.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "tests/engine/ScratchDir.h"

namespace {

class CountingDelegate : public vmq::AppDelegate {
  public:
    explicit CountingDelegate(bool ok) : ok_(ok) {}
    bool applicationDidFinishLaunching() override {
        if (!ok_) return false;
        auto scene = vmq::Scene::create();
        scene->addChild(vmq::LayerColor::create({0, 0, 255, 255}));
        scene->schedule(
            [this](float dt) {
                // The callback holds a plain `this`, so the delegate must outlive every step of
                // the scene.
                time += static_cast<double>(dt);
                ++frames;
            },
            0.0f, "count");
        vmq::Director::instance().runWithScene(scene);
        return true;
    }
    double time = 0;
    int frames = 0;

  private:
    bool ok_;
};

TEST(HeadlessApplication, RunsFixedFramesForTheGivenTimeAndWritesTheLastOne) {
    vmq::testing::HeadlessApp kit;  // resets the director around the run
    coretest::ScratchDir dir;
    vmq::ApplicationConfig cfg;
    cfg.headless = true;
    cfg.runForSeconds = 0.5;
    cfg.screenshotPath = dir.path() + "/last.png";
    cfg.headlessWidth = 270;
    cfg.headlessHeight = 152;
    vmq::Application app(cfg);
    int hooks = 0;
    app.setFrameHook([&](uint64_t frame, double t) {
        EXPECT_EQ(frame, uint64_t(hooks));
        // Frames and time both start at 0: the last of the 30 calls gets frame 29 and t = 29/60,
        // about 0.483.
        EXPECT_NEAR(t, hooks / 60.0, 1e-9);
        ++hooks;
    });
    CountingDelegate game(true);
    EXPECT_EQ(app.run(game), 0);
    EXPECT_EQ(game.frames, 30);
    EXPECT_EQ(hooks, 30);
    EXPECT_NEAR(game.time, 0.5, 1e-5);
    EXPECT_TRUE(std::filesystem::exists(cfg.screenshotPath));
}

TEST(HeadlessApplication, AFailedLaunchEndsWithCodeOne) {
    vmq::testing::HeadlessApp kit;
    vmq::ApplicationConfig cfg;
    cfg.headless = true;
    cfg.runForSeconds = 1;
    vmq::Application app(cfg);
    CountingDelegate game(false);
    EXPECT_EQ(app.run(game), 1);
}

TEST(HeadlessApplication, StopsWhenTheDirectorEnds) {
    vmq::testing::HeadlessApp kit;
    vmq::ApplicationConfig cfg;
    cfg.headless = true;  // no time limit: runs until end()
    vmq::Application app(cfg);
    app.setFrameHook([](uint64_t frame, double) {
        // Frame 9 is the tenth, so a count of 10 means that no step follows `end()`.
        if (frame == 9) vmq::Director::instance().end();
    });
    CountingDelegate game(true);
    EXPECT_EQ(app.run(game), 0);
    EXPECT_EQ(game.frames, 10);
}

}  // namespace
