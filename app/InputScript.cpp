/*
 * Turns the text of an input script into a list of events ordered by time, and hands them out as
 * game time passes. Loading reads the file and passes its text to the parser, which works line by
 * line and gives up on the whole script at the first bad line, naming the source and the line. A
 * gesture is expanded into touch events, one step a frame, so its events can reach past the lines
 * that follow; the list is sorted once at the end for that reason. The due events are then taken
 * from the front by a cursor that only moves forward.
 */
#include "app/InputScript.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

#include "engine/base/FileRead.h"

namespace {

// The carriage return is in the set so that files with Windows line ends parse the same. The
// result is a view into the argument and lives only as long as that text does.
std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

bool parseNumber(const std::string& word, double& out) {
    std::istringstream in(word);
    in >> out;
    // The stream is tested before peek, because peek on a stream that has already reached its end
    // sets the fail bit. What is left over decides the rest: "1.5" ends cleanly, while "1.5s"
    // leaves the s and is refused.
    return in && in.peek() == std::char_traits<char>::eof() && std::isfinite(out);
}

// The key is written only when a name matches, and names are compared exactly, so "Back" is not
// "back".
bool parseKey(std::string_view word, vmq::KeyCode& key) {
    static constexpr struct {
        std::string_view name;
        vmq::KeyCode key;
    } kKeys[] = {{"back", vmq::KeyCode::Back},          {"left", vmq::KeyCode::Left},
                 {"right", vmq::KeyCode::Right},        {"up", vmq::KeyCode::Up},
                 {"down", vmq::KeyCode::Down},          {"pageup", vmq::KeyCode::PageUp},
                 {"pagedown", vmq::KeyCode::PageDown},  {"enter", vmq::KeyCode::Enter},
                 {"backspace", vmq::KeyCode::Backspace}};
    for (const auto& k : kKeys) {
        if (k.name == word) {
            key = k.key;
            return true;
        }
    }
    return false;
}

/// The text between the quotes of a `<seconds> type "TEXT"` line, or nothing for a line of
/// another verb (a type line without its two quotes gives an empty text, which is refused).
std::optional<std::string_view> typedText(std::string_view line) {
    // Only the words before the first quote are looked at, so nothing inside the typed text can be
    // taken for a verb or an extra argument.
    std::istringstream words{std::string(line.substr(0, line.find('"')))};
    std::string timeWord, verb, extra;
    words >> timeWord >> verb;
    if (verb != "type") return std::nullopt;
    if (words >> extra) return std::string_view{};
    const auto open = line.find('"');
    if (open == std::string_view::npos) return std::string_view{};
    // The text ends at the very next quote; there is no escape, so it cannot contain one.
    const auto close = line.find('"', open + 1);
    if (close == std::string_view::npos) return std::string_view{};
    return line.substr(open + 1, close - open - 1);
}

/// Frames a gesture of `seconds` spans (at least one, so it moves before it ends).
int gestureFrames(double seconds) {
    // A 0.3 second drag gives 18 frames. A gesture of 0.004 seconds would round to 0 and is raised
    // to 1, which also keeps addStroke from dividing by zero.
    return std::max(1, static_cast<int>(std::lround(seconds * 60)));
}

ScriptEvent touchAt(double at, vmq::TouchPhase phase, int id, double x, double y) {
    ScriptEvent e;
    e.at = at;
    e.kind = ScriptEvent::Kind::Touch;
    e.phase = phase;
    e.id = id;
    e.x = static_cast<float>(x);
    e.y = static_cast<float>(y);
    return e;
}

/// Touches `ids` moving in a straight line each from `from` to `to` over `seconds`, one step a
/// frame, beginning at `at`.
void addStroke(std::vector<ScriptEvent>& out, double at, double seconds,
               const std::vector<std::array<double, 4>>& paths) {
    // Each path is {x1, y1, x2, y2}, and its index becomes the touch id. All fingers go down at
    // the start time, before the first step.
    const int frames = gestureFrames(seconds);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        out.push_back(
            touchAt(at, vmq::TouchPhase::Began, static_cast<int>(i), paths[i][0], paths[i][1]));
    }
    // Step k lies k/frames of the way along. From x 100 to 190 in 18 frames each step adds 5, and
    // the last one has a fraction of exactly 1, so the finger lifts on the end point at the end
    // time. With a single frame, Began is followed directly by Ended.
    for (int k = 1; k <= frames; ++k) {
        const double f = static_cast<double>(k) / frames;
        const double t = at + seconds * f;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            const auto& p = paths[i];
            out.push_back(touchAt(t, k == frames ? vmq::TouchPhase::Ended : vmq::TouchPhase::Moved,
                                  static_cast<int>(i), p[0] + (p[2] - p[0]) * f,
                                  p[1] + (p[3] - p[1]) * f));
        }
    }
}

}  // namespace

std::optional<InputScript> InputScript::parse(std::string_view text, std::string_view source,
                                              std::string& error) {
    InputScript script;
    int lineNo = 0;
    // The start time of the last event line, against which the next line is checked. A gesture
    // counts by its start, not its end.
    double previous = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        // On a last line without a newline the position is npos, and substr then takes all that
        // remains.
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNo;
        const std::string_view whole = trim(line);
        // Typed text may hold '#' (a link does): its quotes are read before comments go.
        if (const std::optional<std::string_view> typed = typedText(whole)) {
            std::string_view rest = whole.substr(0, whole.find('"'));
            std::istringstream head{std::string(rest)};
            std::string timeWord;
            head >> timeWord;
            ScriptEvent ev;
            // This stays in range even when quotes are missing: a failed search gives npos, and
            // npos + 1 wraps to 0, so the remainder is simply the whole line. Such a line has an
            // empty typed text and is refused below.
            const auto close = whole.find('"', whole.find('"') + 1);
            const std::string_view after = trim(whole.substr(close + 1));
            if (!parseNumber(timeWord, ev.at) || ev.at < 0 || ev.at > kMaxSeconds) {
                error =
                    fmt::format("{}:{}: expected a time in seconds from 0 to {:g} first, got '{}'",
                                source, lineNo, kMaxSeconds, whole);
                return std::nullopt;
            }
            if (ev.at < previous) {
                error = fmt::format("{}:{}: expected times in non-decreasing order, got '{}'",
                                    source, lineNo, whole);
                return std::nullopt;
            }
            // After the closing quote only a comment may follow.
            if (typed->empty() || typed->size() > kMaxTypedText ||
                (!after.empty() && after.front() != '#')) {
                error = fmt::format(
                    "{}:{}: expected '<seconds> type \"TEXT\"' (1 to {} characters, no '\"' "
                    "inside), got '{}'",
                    source, lineNo, kMaxTypedText, whole);
                return std::nullopt;
            }
            ev.kind = ScriptEvent::Kind::Text;
            ev.text = std::string(*typed);
            script.events_.push_back(std::move(ev));
            previous = script.events_.back().at;
            continue;
        }
        if (const auto hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        line = trim(line);
        // Blank and comment lines are skipped after being counted, so messages still point at the
        // right line of the file.
        if (line.empty()) continue;

        // The message quotes the line with its comment still on it. Returning nullopt lets each
        // caller refuse and leave in one statement.
        const auto fail = [&](std::string_view expected) {
            error = fmt::format("{}:{}: {}, got '{}'", source, lineNo, expected, whole);
            return std::nullopt;
        };

        std::istringstream words{std::string(line)};
        std::string timeWord, verb;
        words >> timeWord >> verb;
        ScriptEvent ev;
        // A missing time is an empty word, which fails to parse as a number, so it needs no test
        // of its own.
        if (!parseNumber(timeWord, ev.at) || ev.at < 0 || ev.at > kMaxSeconds) {
            return fail(
                fmt::format("expected a time in seconds from 0 to {:g} first", kMaxSeconds));
        }
        // Equal times are allowed, and such events keep the order of their lines.
        if (ev.at < previous) return fail("expected times in non-decreasing order");
        std::vector<std::string> args;
        for (std::string w; words >> w;) args.push_back(w);
        // Reads arguments that must all be present; on false the output may be partly filled and
        // must not be used.
        const auto numbers = [&](std::size_t from, std::size_t count, double* out) {
            for (std::size_t i = 0; i < count; ++i) {
                if (from + i >= args.size() || !parseNumber(args[from + i], out[i])) return false;
            }
            return true;
        };
        const auto onScreen = [](const double* v, std::size_t n) {
            for (std::size_t i = 0; i < n; ++i) {
                if (std::abs(v[i]) > kMaxCoordinate) return false;
            }
            return true;
        };
        // The duration is the optional argument at index `at`. For a drag that is index 4: four
        // arguments take the fallback, five are read and checked against the limit, and more are
        // refused.
        const auto gestureTime = [&](std::size_t at, double fallback, double& seconds) {
            if (args.size() <= at) {
                seconds = fallback;
                return true;
            }
            return args.size() == at + 1 && parseNumber(args[at], seconds) && seconds > 0 &&
                   seconds <= kMaxGesture;
        };
        const std::string coordinates =
            fmt::format("expected coordinates within {:g} design points", kMaxCoordinate);
        const std::string duration =
            fmt::format("expected a duration above 0 and at most {:g} seconds", kMaxGesture);
        if (verb == "tap") {
            double v[2] = {};
            if (!numbers(0, 2, v) || args.size() != 2) {
                return fail("expected '<seconds> tap <x> <y>'");
            }
            if (!onScreen(v, 2)) {
                return fail(fmt::format("expected tap coordinates within {:g} design points",
                                        kMaxCoordinate));
            }
            ev.kind = ScriptEvent::Kind::Tap;
            ev.x = static_cast<float>(v[0]);
            ev.y = static_cast<float>(v[1]);
        } else if (verb == "key") {
            vmq::KeyCode key = vmq::KeyCode::Unknown;
            if (args.size() != 1 || !parseKey(args[0], key)) {
                return fail(
                    "expected '<seconds> key back' (or left, right, up, down, pageup, pagedown, "
                    "enter, backspace)");
            }
            // Back gets an event kind of its own; the other keys share one kind and are told apart
            // by the key code.
            ev.kind = key == vmq::KeyCode::Back ? ScriptEvent::Kind::Back : ScriptEvent::Kind::Key;
            ev.key = key;
        } else if (verb == "drag" || verb == "hold" || verb == "pinch") {
            const bool drag = verb == "drag";
            const bool hold = verb == "hold";
            // The number of required values, which is also the index of the optional duration.
            const std::size_t count = drag ? 4 : hold ? 2 : 3;
            double v[4] = {};
            double seconds = 0;
            const char* form = drag   ? "expected '<seconds> drag <x1> <y1> <x2> <y2> [seconds]'"
                               : hold ? "expected '<seconds> hold <x> <y> [seconds]'"
                                      : "expected '<seconds> pinch <x> <y> <scale> [seconds]'";
            if (!numbers(0, count, v) || args.size() > count + 1) return fail(form);
            // The third value of a pinch is a scale, not a coordinate, so only its first two are
            // tested here.
            if (!onScreen(v, hold || drag ? count : 2)) return fail(coordinates);
            // The defaults of 0.3, 0.8 and 0.4 seconds come to 18, 48 and 24 frames.
            if (!gestureTime(count, drag ? 0.3 : hold ? 0.8 : 0.4, seconds)) return fail(duration);
            if (drag) {
                addStroke(script.events_, ev.at, seconds, {{v[0], v[1], v[2], v[3]}});
            } else if (hold) {
                // Start and end are the same point, so the finger's steps report no movement until
                // it lifts.
                addStroke(script.events_, ev.at, seconds, {{v[0], v[1], v[0], v[1]}});
            } else {
                // Two fingers 40 points apart across the centre, ending `scale` times as far.
                constexpr double kHalf = 20;
                const double scale = v[2];
                if (!(scale > 0.05 && scale < 20)) {
                    return fail("expected a pinch scale between 0.05 and 20");
                }
                // With the centre at x 270 and a scale of 2, the fingers go from 250 and 290 to
                // 230 and 310, so their distance grows from 40 to 80 points.
                const double apart = kHalf * scale;
                addStroke(script.events_, ev.at, seconds,
                          {{v[0] - kHalf, v[1], v[0] - apart, v[1]},
                           {v[0] + kHalf, v[1], v[0] + apart, v[1]}});
            }
            // After a hold of 0.8 seconds starting at 2, the next line may already be at 2.1. The
            // events are in the list by now, so the shared push at the bottom of the loop is
            // skipped.
            previous = ev.at;
            continue;
        } else if (verb == "wait") {
            double seconds = kDefaultWait;
            if (args.empty() || args[0] != "check" || args.size() > 2 ||
                (args.size() == 2 &&
                 (!parseNumber(args[1], seconds) || seconds <= 0 || seconds > kMaxWait))) {
                return fail(fmt::format(
                    "expected '<seconds> wait check [real seconds above 0, at most {:g}]'",
                    kMaxWait));
            }
            ev.kind = ScriptEvent::Kind::WaitCheck;
            ev.wait = seconds;
        } else if (verb == "wheel") {
            // Notches are read as a double so that "2.5" is refused by the whole-number test
            // instead of being cut to 2.
            double notches = 1;
            const bool known = !args.empty() && (args[0] == "up" || args[0] == "down");
            if (!known || args.size() > 2 || (args.size() == 2 && !parseNumber(args[1], notches)) ||
                notches < 1 || notches > kMaxNotches || notches != std::floor(notches)) {
                return fail(fmt::format("expected '<seconds> wheel <up|down> [notches 1 to {}]'",
                                        kMaxNotches));
            }
            ev.kind = ScriptEvent::Kind::Key;
            ev.key = args[0] == "up" ? vmq::KeyCode::PageUp : vmq::KeyCode::PageDown;
            // Each notch becomes a page key event at the same time: "wheel up 3" adds three PageUp
            // events.
            for (int i = 0; i < static_cast<int>(notches); ++i) script.events_.push_back(ev);
            previous = ev.at;
            continue;
        } else {
            return fail(
                "expected 'tap', 'drag', 'hold', 'pinch', 'wheel', 'key', 'type' or 'wait' after "
                "the time");
        }
        previous = ev.at;
        script.events_.push_back(ev);
    }
    // A gesture's later steps fall among the lines after it.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.at < b.at; });
    return script;
}

std::optional<InputScript> InputScript::load(const std::filesystem::path& file,
                                             std::string& error) {
    std::string why;
    // The size limit applies while reading, so an oversized file is refused before any parsing.
    const std::optional<std::string> text = vmq::readFileAtMost(file.string(), kMaxFileBytes, &why);
    if (!text) {
        error = fmt::format("cannot read the input script: {}", why);
        return std::nullopt;
    }
    return parse(*text, file.string(), error);
}

// Returns the events up to and including `now`, each handed out once. After a long frame several
// come back together, in time order; with nothing due the list is empty.
std::vector<ScriptEvent> InputScript::takeDue(double now) {
    std::vector<ScriptEvent> due;
    while (next_ < events_.size() && events_[next_].at <= now) due.push_back(events_[next_++]);
    return due;
}
