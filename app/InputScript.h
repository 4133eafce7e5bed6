#pragma once
// A scripted input run for headless play and tests: taps, drags, long presses, pinches, the
// wheel and keys at game times. One event per line:
//
//   # comment (also after an event)
//   0.50 tap 270 40               seconds, then a tap at (x, y) in design points, origin
//                                 bottom-left
//   1.00 drag 100 40 300 40 0.5   a touch from (100, 40) to (300, 40) over 0.5 s
//   2.00 hold 270 150 0.8         a touch held still at (270, 150) for 0.8 s
//   2.50 pinch 270 150 2 0.4      two fingers around (270, 150) spreading to twice their
//                                 distance over 0.4 s (below 1 they close in)
//   3.00 wheel down 2             two notches of the mouse wheel (down or up)
//   3.25 key back                 the back key (pressed and released); also left, right, up,
//                                 down, pageup, pagedown, enter, backspace
//   4.00 type "1AbC-_"            text typed (or pasted) at once, as the keyboard sends it;
//                                 anything but '"' between the quotes, '#' included
//   5.00 wait check 120           the game's clock holds until the editor's check has answered
//                                 (at most 120 s of real time, default 600): a headless run
//                                 steps far faster than any search, a player waits
//
// Lines must come in non-decreasing time order; what a drag, hold or pinch does later is
// delivered in time order among the later lines.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyCode.h"

struct ScriptEvent {
    enum class Kind {
        Tap,        ///< a touch that begins and ends at (x, y) in one frame
        Back,       ///< the back key, pressed and released
        Touch,      ///< one phase of touch `id` at (x, y) (the parts of a drag, hold or pinch)
        Key,        ///< `key` pressed and released
        Text,       ///< `text` typed
        WaitCheck,  ///< hold until the editor's check answers, at most `wait` real seconds
    };
    double at = 0;  ///< game time in seconds
    Kind kind = Kind::Tap;
    float x = 0;  ///< design points (taps and touches)
    float y = 0;
    vmq::TouchPhase phase = vmq::TouchPhase::Began;  ///< touches
    int id = 0;                                      ///< touches
    vmq::KeyCode key = vmq::KeyCode::Unknown;        ///< keys
    std::string text;                                ///< typed text
    double wait = 0;                                 ///< WaitCheck: real seconds at most
};

class InputScript {
  public:
    /// Latest event time a script may hold (and longest run, see --run-for): a day of play.
    static constexpr double kMaxSeconds = 86400;
    /// Largest distance of a tap from the origin on either axis, in design points: far past
    /// any screen, short of what a float or the engine's touch maths would lose.
    static constexpr double kMaxCoordinate = 100000;
    /// Longest drag, hold or pinch, in seconds.
    static constexpr double kMaxGesture = 60;
    /// Most notches of one wheel line.
    static constexpr int kMaxNotches = 100;
    /// Longest text of one type line: a level code of the longest kind, with room to spare.
    static constexpr std::size_t kMaxTypedText = 256 * 1024;
    /// Longest real-time wait of one `wait check` line, and its default.
    static constexpr double kMaxWait = 3600;
    static constexpr double kDefaultWait = 600;

    /// Parses script text. On failure returns nothing and sets `error` to
    /// "<source>:<line>: <what was expected>, got '<text>'".
    [[nodiscard]] static std::optional<InputScript> parse(std::string_view text,
                                                          std::string_view source,
                                                          std::string& error);
    /// The largest script file read: some 500 000 events, hours of play.
    static constexpr std::size_t kMaxFileBytes = 16u << 20;

    /// Reads and parses a script file; a file that cannot be read is an error naming it, and
    /// so is a FIFO or a device (refused by type, without waiting) or a file larger than
    /// kMaxFileBytes (refused before it is read).
    [[nodiscard]] static std::optional<InputScript> load(const std::filesystem::path& file,
                                                         std::string& error);

    [[nodiscard]] const std::vector<ScriptEvent>& events() const { return events_; }

    /// Hands out, in order, every event due by game time `now` that was not handed out yet.
    [[nodiscard]] std::vector<ScriptEvent> takeDue(double now);
    /// True when every event has been handed out.
    [[nodiscard]] bool finished() const { return next_ >= events_.size(); }
    /// Time of the last event (0 when empty).
    [[nodiscard]] double lastTime() const { return events_.empty() ? 0 : events_.back().at; }

  private:
    std::vector<ScriptEvent> events_;
    std::size_t next_ = 0;
};
