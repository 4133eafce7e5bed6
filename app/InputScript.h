#pragma once
// A scripted input run for headless play and tests: taps and back-key presses at game times.
// One event per line:
//
//   # comment (also after an event)
//   0.50 tap 270 40      seconds, then a tap at (x, y) in design points, origin bottom-left
//   3.25 key back        seconds, then the back key (pressed and released)
//
// Events must come in non-decreasing time order.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ScriptEvent {
    enum class Kind { Tap, Back };
    double at = 0;  ///< game time in seconds
    Kind kind = Kind::Tap;
    float x = 0;  ///< design points (taps only)
    float y = 0;
};

class InputScript {
  public:
    /// Latest event time a script may hold (and longest run, see --run-for): a day of play.
    static constexpr double kMaxSeconds = 86400;
    /// Largest distance of a tap from the origin on either axis, in design points: far past
    /// any screen, short of what a float or the engine's touch maths would lose.
    static constexpr double kMaxCoordinate = 100000;

    /// Parses script text. On failure returns nothing and sets `error` to
    /// "<source>:<line>: <what was expected>, got '<text>'".
    [[nodiscard]] static std::optional<InputScript> parse(std::string_view text,
                                                          std::string_view source,
                                                          std::string& error);
    /// Reads and parses a script file; a file that cannot be read is an error naming it.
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
