// The live loop in a window of SDL's dummy video driver (its software renderer): input pushed
// into SDL's own event queue between frames, and the screenshot read back from the window.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/backend/Application.h"
#include "engine/director/Director.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/ScopedHint.h"
#include "tests/engine/ScratchDir.h"

namespace {

/// Blue far past the design area (only the clip keeps it out of the bars), the left half under
/// black at half alpha; records touches and keys.
class RecordingGame : public vmq::AppDelegate {
  public:
    bool applicationDidFinishLaunching() override {
        auto scene = vmq::Scene::create();
        auto blue = vmq::LayerColor::create({0, 0, 255, 255}, 2000, 2000);
        blue->setPosition(-700, -800);
        scene->addChild(blue);
        scene->addChild(vmq::LayerColor::create({0, 0, 0, 128}, 270, 304));
        auto touches = vmq::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](const vmq::Touch& t) {
            record("began", t);
            return true;
        };
        touches->onTouchEnded = [this](const vmq::Touch& t) { record("ended", t); };
        scene->addTouchListener(touches);
        auto keys = vmq::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](vmq::KeyCode k) { key(k, "down"); };
        keys->onKeyReleased = [this](vmq::KeyCode k) { key(k, "up"); };
        scene->addKeyListener(keys);
        vmq::Director::instance().runWithScene(scene);
        return true;
    }
    std::vector<std::string> seen;

  private:
    void record(const char* what, const vmq::Touch& t) {
        seen.push_back(
            fmt::format("{} {} {:.0f},{:.0f}", what, t.id(), t.location().x, t.location().y));
    }
    void key(vmq::KeyCode k, const char* how) {
        seen.push_back(fmt::format("{} {}",
                                   k == vmq::KeyCode::Enter  ? "enter"
                                   : k == vmq::KeyCode::Back ? "back"
                                                             : "other",
                                   how));
    }
};

void push(SDL_Event e) {
    SDL_PushEvent(&e);
}

void mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    push(e);
}

void finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 5;
    e.tfinger.x = x;
    e.tfinger.y = y;
    push(e);
}

SDL_Color pixelAt(SDL_Surface* s, int x, int y) {
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    Uint32 p = 0;
    SDL_memcpy(&p, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    SDL_Color c{};
    SDL_GetRGBA(p, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

TEST(WindowedApplication, PadFingerAndMouseReachTheGameAndTheScreenshotIsTheWindows) {
    vmq::testing::HeadlessApp kit;  // resets the director around the run
    coretest::ScratchDir dir;
    vmq::ApplicationConfig cfg;
    cfg.windowWidth = cfg.windowHeight = 800;  // bars of 175 px above and below
    cfg.fixedFrameTime = 1.0 / 60.0;
    cfg.runForSeconds = 0.25;
    cfg.screenshotPath = dir.path() + "/window.png";
    vmq::Application app(cfg);
    // SDL drops pad events while it has windows and none has the keyboard focus, and the
    // dummy driver's window never gets it.
    const vmq::testing::ScopedHint background(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    int pad = -1;
    app.setFrameHook([&](uint64_t frame, double) {
        switch (frame) {
            case 1:
                pad = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
                break;
            case 3:
            case 4:
                if (SDL_Joystick* j =
                        SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(pad)))
                    SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_A, frame == 3);
                break;
            case 5:
                finger(SDL_FINGERDOWN, 0.5f, 0.5f);
                break;
            case 6:
                finger(SDL_FINGERUP, 0.5f, 0.5f);
                break;
            case 7:
                mouse(SDL_MOUSEBUTTONDOWN, 400, 100);
                break;  // in the top bar
            case 8:
                mouse(SDL_MOUSEBUTTONUP, 400, 100);
                break;
            case 9:
                mouse(SDL_MOUSEBUTTONDOWN, 600, 400);
                break;
            case 10:
                mouse(SDL_MOUSEBUTTONUP, 600, 400);
                break;
            default:
                break;
        }
    });
    RecordingGame game;
    ASSERT_EQ(app.run(game), 0);
    SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
    ASSERT_GE(pad, 0) << "no virtual pad: " << SDL_GetError();
    EXPECT_EQ(game.seen,
              (std::vector<std::string>{"enter down", "enter up", "began 1 270,152",
                                        "ended 1 270,152", "began 0 405,152", "ended 0 405,152"}));

    SDL_Surface* shot = IMG_Load(cfg.screenshotPath.c_str());
    ASSERT_TRUE(shot) << IMG_GetError();
    EXPECT_EQ(shot->w, 800);
    EXPECT_EQ(shot->h, 800);
    struct Probe {
        int x, y;
        Uint8 r, g, b;
    };
    for (const Probe& p : {Probe{400, 100, 0, 0, 0},       // the top bar
                           Probe{400, 700, 0, 0, 0},       // the bottom bar
                           Probe{600, 400, 0, 0, 255},     // the blue right half
                           Probe{200, 400, 0, 0, 127}}) {  // blue under half-alpha black
        const SDL_Color c = pixelAt(shot, p.x, p.y);
        EXPECT_EQ(c.r, p.r) << p.x << "," << p.y;
        EXPECT_EQ(c.g, p.g) << p.x << "," << p.y;
        EXPECT_NEAR(c.b, p.b, 1) << p.x << "," << p.y;
    }
    SDL_FreeSurface(shot);
}

}  // namespace
