#pragma once
// SDL events of a window -> the director's touches and keys, in design points:
//   - the left mouse button is touch 0; other buttons, and the mouse events SDL makes up from
//     fingers, are ignored (a finger must not tap twice);
//   - one finger at a time is a touch (as on the phone): fingers that land while one is down
//     are ignored until it lifts;
//   - a touch that begins in a letterbox bar reaches nothing, nor do its moves and its end;
//   - keys map to KeyCode (Escape is Back, Enter, Space, the arrows);
//   - F11 and Alt+Enter are the window's (fullscreen): handle() reports their key-down as
//     ToggleFullscreen, and neither it, its repeats nor the key's release reach the sink, even
//     when Alt is let go before Enter (a release would tap wherever a key listener taps on it);
//   - the first game controller connected is the pad: its south face button is Enter (a tap
//     where the keyboard's Enter taps), Back/Select is the back key. Pads come and go
//     (hot-plugging); when the pad goes, the next connected one takes over.
//
//   vmq::SdlInput input(sink);
//   while (SDL_PollEvent(&e)) input.handle(e, {windowW, windowH, director.viewport()});

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/backend/Renderer.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyCode.h"

namespace vmq {

/// Where translated input goes (the director in the game, a recorder in tests).
class InputSink {
  public:
    virtual ~InputSink() = default;
    virtual void touch(TouchPhase phase, int id, Vec2 design) = 0;
    virtual void key(KeyCode key, bool pressed) = 0;
    /// Typed text, UTF-8 (a sink that takes no text ignores it).
    virtual void text(const std::string& /*utf8*/) {}
};

/// Queues into Director::instance() for the next frame.
class DirectorInputSink final : public InputSink {
  public:
    void touch(TouchPhase phase, int id, Vec2 design) override;
    void key(KeyCode key, bool pressed) override;
    void text(const std::string& utf8) override;
};

/// How window points map to design points at the moment of an event.
struct WindowMapping {
    /// Window size in screen points (what mouse coordinates are in).
    int windowWidth = 1;
    int windowHeight = 1;
    /// Design points <-> output pixels (pixelWidth × pixelHeight is the drawable).
    Viewport viewport;

    /// Design point of a window point.
    [[nodiscard]] Vec2 toDesign(float x, float y) const;
};

class SdlInput {
  public:
    /// Touch ids: the mouse, and the one finger.
    static constexpr int kMouseTouchId = 0;
    static constexpr int kFingerTouchId = 1;

    explicit SdlInput(InputSink& sink) : sink_(sink) {}
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    /// Opens the first connected game controller when none is open (the controller subsystem
    /// must be up). Device-added events do this too.
    void openFirstController();
    /// The instance id of the pad in use, if any.
    [[nodiscard]] std::optional<SDL_JoystickID> controller() const;

    /// What handle() made of an event.
    enum class Handled {
        No,                ///< not input of this class (the window's own events, text input)
        Input,             ///< translated for the sink, or dropped on purpose
        ToggleFullscreen,  ///< the window's fullscreen key went down; the sink saw nothing
    };

    /// Translates one event.
    Handled handle(const SDL_Event& e, const WindowMapping& map);

  private:
    /// A touch that began inside the design area and has not ended.
    struct Held {
        bool down = false;
        SDL_FingerID finger = 0;
    };
    void press(const Held& held, TouchPhase phase, int id, Vec2 at);
    bool begin(Held& held, int id, Vec2 at, const WindowMapping& map);
    void closeController();
    /// Stops owing `key`'s release to the window; true when it was owed.
    bool forgetWindowKey(SDL_Keycode key);

    std::vector<SDL_Keycode> windowKeysDown_;  ///< pressed as the window's, release not yet seen

    InputSink& sink_;
    Held mouse_;
    Held finger_;
    SDL_GameController* pad_ = nullptr;
    SDL_JoystickID padId_ = -1;
};

}  // namespace vmq
