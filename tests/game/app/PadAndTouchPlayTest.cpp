// Level 1 played to a three-star win in a window of SDL's dummy video driver, with a game
// controller's south button for the first jump and a finger on the touch screen for the
// second: the input goes through SDL's own event queue and the live loop, as a player's does.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "app/GameAppDelegate.h"
#include "app/InputScript.h"
#include "app/ScriptedRun.h"
#include "engine/asset/FileUtils.h"
#include "engine/backend/Application.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/ScopedHint.h"
#include "level/GameFunc.h"
#include "tests/kit/level/ScopedLevelSeed.h"

namespace {

/// Frames before which an input pushed from the frame hook is polled for game time `t` (the
/// hook runs after that frame's events were polled, so the push goes one frame earlier).
uint64_t frameFor(double t) {
    return uint64_t(std::ceil(t * 60)) - 1;
}

TEST(PadAndTouchPlay, APadAndAFingerWinLevelOneWithThreeStars) {
    vmq::testing::HeadlessApp kit;  // resets the director, the store and the caches around it
    vmq::FileUtils::instance().addSearchPath(std::string(VMQ_SOURCE_DIR) + "/res", true);
    const kit::ScopedLevelSeed seed(1);
    // SDL drops pad events while its only window lacks the keyboard focus, and the dummy
    // driver's window never gets it.
    const vmq::testing::ScopedHint background(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");

    vmq::ApplicationConfig cfg;
    cfg.windowWidth = 540;  // small: every frame is drawn, and only input matters here
    cfg.windowHeight = 304;
    cfg.fixedFrameTime = 1.0 / 60.0;
    cfg.runForSeconds = 12;  // the run stops itself 3 s after the win
    vmq::Application app(cfg);
    ScriptedRun run(InputScript{}, /*autoStop=*/true);
    int pad = -1;
    auto button = [&](bool down) {
        SDL_Joystick* j = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(pad));
        ASSERT_TRUE(j) << SDL_GetError();
        SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_A, down ? SDL_PRESSED : SDL_RELEASED);
    };
    auto finger = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 3;
        e.tfinger.x = 0.5f;  // anywhere on the level but the pause button
        e.tfinger.y = 0.6f;
        SDL_PushEvent(&e);
    };
    const uint64_t jump1 = frameFor(3.625), jump2 = frameFor(5.2417);
    app.setFrameHook([&](uint64_t frame, double) {
        run.beforeFrame(static_cast<double>(frame) / 60.0);
        if (frame == 0)
            pad = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6,
                                            SDL_CONTROLLER_BUTTON_MAX, 0);
        if (frame == jump1) button(true);
        if (frame == jump1 + 1) button(false);
        if (frame == jump2) finger(SDL_FINGERDOWN);
        if (frame == jump2 + 1) finger(SDL_FINGERUP);
    });
    GameAppDelegate game(LaunchPlan{1, false});
    ASSERT_EQ(app.run(game), 0);
    ASSERT_GE(pad, 0) << "no virtual pad";
    EXPECT_EQ(run.resultLine(), "result: won roses=1/1 stars=3");
}

}  // namespace
