// Window input through a real SDL event queue (SDL's dummy video driver): events are pushed
// with SDL_PushEvent, or made by SDL itself from a virtual game controller, then polled and
// translated as the live loop does.
#include "engine/backend/SdlInput.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <string>
#include <vector>

#include <fmt/format.h>

namespace {

/// Writes each touch and key as text: "began 1 270,152", "key enter down".
class RecordingSink final : public vmq::InputSink {
  public:
    void touch(vmq::TouchPhase phase, int id, vmq::Vec2 at) override {
        static const char* names[] = {"began", "moved", "ended", "cancelled"};
        seen.push_back(fmt::format("{} {} {:.0f},{:.0f}", names[int(phase)], id, at.x, at.y));
    }
    void text(const std::string& utf8) override { typed.push_back(utf8); }
    void key(vmq::KeyCode key, bool pressed) override {
        const char* name = key == vmq::KeyCode::Enter      ? "enter"
                           : key == vmq::KeyCode::Back     ? "back"
                           : key == vmq::KeyCode::Space    ? "space"
                           : key == vmq::KeyCode::Left     ? "left"
                           : key == vmq::KeyCode::Right    ? "right"
                           : key == vmq::KeyCode::PageUp   ? "pageup"
                           : key == vmq::KeyCode::PageDown ? "pagedown"
                                                           : "other";
        seen.push_back(fmt::format("key {} {}", name, pressed ? "down" : "up"));
    }
    std::vector<std::string> seen;
    std::vector<std::string> typed;
};

/// An 800 × 800 window showing the 540 × 304 design area show-all: scale 800/540, bars of
/// 175 px above and below.
vmq::WindowMapping squareWindow() {
    vmq::WindowMapping m;
    m.windowWidth = m.windowHeight = 800;
    vmq::Viewport& v = m.viewport;
    v.pixelWidth = v.pixelHeight = 800;
    v.scale = 800.0f / 540.0f;
    v.offsetX = 0;
    v.offsetY = (800 - 304 * v.scale) / 2;
    return m;
}

class SdlInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0)
            << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override { SDL_Quit(); }

    /// Polls everything queued (SDL also makes the controller's events here).
    void pump() {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (input.handle(e, map) == vmq::SdlInput::Handled::ToggleFullscreen) ++toggles;
    }
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.which = which;
            e.button.button = button;
        }
        push(e);
    }
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    }

    RecordingSink sink;
    vmq::SdlInput input{sink};
    int toggles = 0;  ///< fullscreen switches handle() asked the window for
    vmq::WindowMapping map = squareWindow();
};

using Seen = std::vector<std::string>;

TEST_F(SdlInputTest, MouseTapsAtDesignPointsAndTheBarsReachNothing) {
    // (400, 400) is the window's centre: the design area's (270, 152).
    mouse(SDL_MOUSEBUTTONDOWN, 400, 400);
    mouse(SDL_MOUSEMOTION, 400, 500);
    mouse(SDL_MOUSEBUTTONUP, 400, 500);
    // A press in the top bar, dragged into the picture and let go there: nothing at all.
    mouse(SDL_MOUSEBUTTONDOWN, 400, 100);
    mouse(SDL_MOUSEMOTION, 400, 400);
    mouse(SDL_MOUSEBUTTONUP, 400, 400);
    // Begun in the picture and ended in the bottom bar: the touch still ends.
    mouse(SDL_MOUSEBUTTONDOWN, 100, 600);
    mouse(SDL_MOUSEBUTTONUP, 100, 700);
    // Right button, and mouse events SDL makes up from a finger: ignored.
    mouse(SDL_MOUSEBUTTONDOWN, 400, 400, 0, SDL_BUTTON_RIGHT);
    mouse(SDL_MOUSEBUTTONDOWN, 400, 400, SDL_TOUCH_MOUSEID);
    mouse(SDL_MOUSEBUTTONUP, 400, 400, SDL_TOUCH_MOUSEID);
    pump();
    EXPECT_EQ(sink.seen, (Seen{"began 0 270,152", "moved 0 270,84", "ended 0 270,84",
                               "began 0 68,17", "ended 0 68,-51"}));
}

TEST_F(SdlInputTest, OneFingerAtATimeBecomesATouch) {
    finger(SDL_FINGERDOWN, 11, 0.5f, 0.5f);
    finger(SDL_FINGERDOWN, 12, 0.25f, 0.5f);  // a second finger while the first is down
    finger(SDL_FINGERMOTION, 12, 0.3f, 0.5f);
    finger(SDL_FINGERUP, 12, 0.3f, 0.5f);
    finger(SDL_FINGERMOTION, 11, 0.5f, 0.625f);
    finger(SDL_FINGERUP, 11, 0.5f, 0.625f);
    finger(SDL_FINGERDOWN, 13, 0.5f, 0.1f);  // in the top bar
    finger(SDL_FINGERUP, 13, 0.5f, 0.5f);
    finger(SDL_FINGERDOWN, 14, 0.25f, 0.5f);  // the next finger once the first lifted
    finger(SDL_FINGERUP, 14, 0.25f, 0.5f);
    pump();
    EXPECT_EQ(sink.seen, (Seen{"began 1 270,152", "moved 1 270,84", "ended 1 270,84",
                               "began 1 135,152", "ended 1 135,152"}));
}

TEST_F(SdlInputTest, KeysMapAndRepeatsAreDropped) {
    auto key = [&](Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        push(e);
    };
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYUP, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_SPACE);
    key(SDL_KEYDOWN, SDLK_SPACE, 1);
    key(SDL_KEYUP, SDLK_SPACE);
    key(SDL_KEYDOWN, SDLK_PAGEDOWN);
    key(SDL_KEYUP, SDLK_PAGEUP);
    pump();
    EXPECT_EQ(sink.seen, (Seen{"key back down", "key back up", "key space down", "key space up",
                               "key pagedown down", "key pageup up"}));
}

// Each notch of the wheel is one press and release of a page key: down and right forward, up
// and left back, the other way round for a flipped (natural) wheel; a touchpad's emulated
// mouse and a still wheel turn nothing.
TEST_F(SdlInputTest, WheelNotchesArePageKeys) {
    struct Notch {
        int x, y;
        Uint32 direction;
        Uint32 which;
        const char* key;  // null: nothing
    };
    const Notch notches[] = {
        {0, -1, SDL_MOUSEWHEEL_NORMAL, 0, "pagedown"},
        {0, 1, SDL_MOUSEWHEEL_NORMAL, 0, "pageup"},
        {1, 0, SDL_MOUSEWHEEL_NORMAL, 0, "pagedown"},
        {-1, 0, SDL_MOUSEWHEEL_NORMAL, 0, "pageup"},
        {0, 1, SDL_MOUSEWHEEL_FLIPPED, 0, "pagedown"},
        {0, -1, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID, nullptr},
        {0, 0, SDL_MOUSEWHEEL_NORMAL, 0, nullptr},
    };
    for (const Notch& n : notches) {
        sink.seen.clear();
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.x = n.x;
        e.wheel.y = n.y;
        e.wheel.direction = n.direction;
        e.wheel.which = n.which;
        push(e);
        pump();
        const Seen want =
            n.key ? Seen{fmt::format("key {} down", n.key), fmt::format("key {} up", n.key)}
                  : Seen{};
        EXPECT_EQ(sink.seen, want) << "wheel " << n.x << "," << n.y;
    }
}

TEST_F(SdlInputTest, FullscreenKeysAreTheWindowsDownAndUp) {
    struct Key {
        Uint32 type;
        SDL_Keycode sym;
        Uint16 mod = KMOD_NONE;
        Uint8 repeat = 0;
    };
    const Key altDown{SDL_KEYDOWN, SDLK_LALT}, altUp{SDL_KEYUP, SDLK_LALT};
    struct Case {
        const char* what;
        std::vector<Key> keys;
        Seen seen;
        int toggles;
    };
    const Case cases[] = {
        {"Alt+Enter, Alt let go first: Enter's release must not tap",
         {altDown, {SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT}, altUp, {SDL_KEYUP, SDLK_RETURN}},
         {"key other down", "key other up"},
         1},
        {"Alt+Enter, Enter let go first, with the right Alt",
         {{SDL_KEYDOWN, SDLK_RETURN, KMOD_RALT},
          {SDL_KEYDOWN, SDLK_RETURN, KMOD_RALT, 1},
          {SDL_KEYUP, SDLK_RETURN, KMOD_RALT}},
         {},
         1},
        {"F11 held and repeating",
         {{SDL_KEYDOWN, SDLK_F11}, {SDL_KEYDOWN, SDLK_F11, KMOD_NONE, 1}, {SDL_KEYUP, SDLK_F11}},
         {},
         1},
        {"a plain Enter after the window's one is the game's",
         {{SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT},
          {SDL_KEYUP, SDLK_RETURN},
          {SDL_KEYDOWN, SDLK_RETURN},
          {SDL_KEYUP, SDLK_RETURN}},
         {"key enter down", "key enter up"},
         1},
        {"the window's release never came (focus left): the next Enter is the game's",
         {{SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT},
          {SDL_KEYDOWN, SDLK_RETURN},
          {SDL_KEYUP, SDLK_RETURN}},
         {"key enter down", "key enter up"},
         1},
        {"Enter held, then Alt: its release is the game's",
         {{SDL_KEYDOWN, SDLK_RETURN}, altDown, {SDL_KEYUP, SDLK_RETURN, KMOD_LALT}, altUp},
         {"key enter down", "key other down", "key enter up", "key other up"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sink.seen.clear();
        toggles = 0;
        for (const Key& k : c.keys) {
            SDL_Event e{};
            e.type = k.type;
            e.key.keysym.sym = k.sym;
            e.key.keysym.mod = k.mod;
            e.key.repeat = k.repeat;
            push(e);
        }
        pump();
        EXPECT_EQ(sink.seen, c.seen);
        EXPECT_EQ(toggles, c.toggles);
    }

    // Text typed while Alt+Enter is held (SDL's text input is on by default) is no game input.
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.text[0] = '\n';
    EXPECT_EQ(input.handle(text, map), vmq::SdlInput::Handled::No);
    EXPECT_TRUE(sink.typed.empty());
    // Characters typed or pasted are, without the controls among them.
    std::snprintf(text.text.text, sizeof text.text.text, "1Ab\t-_");
    EXPECT_EQ(input.handle(text, map), vmq::SdlInput::Handled::Input);
    EXPECT_EQ(sink.typed, std::vector<std::string>{"1Ab-_"});
}

TEST_F(SdlInputTest, TheFirstPadTapsWithItsSouthButtonAndGoesBackWithBack) {
    // Two pads plugged in; SDL announces each with a device-added event.
    const int first = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    const int second = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(first, 0) << SDL_GetError();
    ASSERT_GE(second, 0) << SDL_GetError();
    const SDL_JoystickID firstId = SDL_JoystickGetDeviceInstanceID(first);
    const SDL_JoystickID secondId = SDL_JoystickGetDeviceInstanceID(second);
    pump();
    ASSERT_EQ(input.controller(), firstId);

    // The other pad is open as a controller too, so its buttons do make controller events.
    SDL_GameController* other = SDL_GameControllerOpen(second);
    ASSERT_TRUE(other) << SDL_GetError();
    SDL_Joystick* a = SDL_JoystickFromInstanceID(firstId);
    SDL_Joystick* b = SDL_GameControllerGetJoystick(other);
    ASSERT_TRUE(a && b) << SDL_GetError();
    auto press = [&](SDL_Joystick* pad, SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(pad, button, SDL_PRESSED);
        pump();
        SDL_JoystickSetVirtualButton(pad, button, SDL_RELEASED);
        pump();
    };
    press(a, SDL_CONTROLLER_BUTTON_A);
    press(a, SDL_CONTROLLER_BUTTON_BACK);
    press(a, SDL_CONTROLLER_BUTTON_X);  // not a game button
    press(b, SDL_CONTROLLER_BUTTON_A);  // not the pad in use
    EXPECT_EQ(sink.seen, (Seen{"key enter down", "key enter up", "key back down", "key back up"}));

    // The shoulders turn pages, the d-pad's sides are the arrows.
    sink.seen.clear();
    press(a, SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    press(a, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    press(a, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    press(a, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(sink.seen,
              (Seen{"key pageup down", "key pageup up", "key pagedown down", "key pagedown up",
                    "key left down", "key left up", "key right down", "key right up"}));

    // Unplugging the pad in use hands over to the other one.
    sink.seen.clear();
    ASSERT_EQ(SDL_JoystickDetachVirtual(first), 0) << SDL_GetError();
    pump();
    EXPECT_EQ(input.controller(), secondId);
    press(b, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(sink.seen, (Seen{"key enter down", "key enter up"}));

    SDL_GameControllerClose(other);
    const int left = SDL_JoystickDetachVirtual(0);
    EXPECT_EQ(left, 0) << SDL_GetError();
    pump();
    EXPECT_FALSE(input.controller());
}

}  // namespace
