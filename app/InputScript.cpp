/*
 * Turns script text into a time-ordered list of events and hands them out as game time advances.
 * load reads a whole file and passes it to parse, which goes line by line and gives up at the
 * first bad one, so a caller gets a complete script or none. takeDue then walks the list with a
 * cursor that only moves forward, relying on the order parse enforced.
 */
#include "app/InputScript.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace {

std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    // Without this exit a blank line would reach substr with npos as its start, which throws.
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

bool parseNumber(const std::string& word, double& out) {
    std::istringstream in(word);
    in >> out;
    // The whole word must be used up: "1.5x" reads 1.5 but leaves the 'x' and fails, and an empty
    // word fails at the extraction.
    return in && in.peek() == std::char_traits<char>::eof() && std::isfinite(out);
}

}  // namespace

std::optional<InputScript> InputScript::parse(std::string_view text, std::string_view source,
                                              std::string& error) {
    InputScript script;
    int lineNo = 0;
    double previous = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline; npos + 1 would wrap to 0 and parse the same text
        // forever.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // the one an editor shows.
        ++lineNo;
        const std::string_view whole = trim(line);
        if (const auto hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        line = trim(line);
        if (line.empty()) continue;

        const auto fail = [&](std::string_view expected) {
            error = fmt::format("{}:{}: {}, got '{}'", source, lineNo, expected, whole);
            return std::nullopt;
        };

        std::istringstream words{std::string(line)};
        std::string timeWord, verb;
        // Missing words leave their strings empty, which the checks below refuse.
        words >> timeWord >> verb;
        ScriptEvent ev;
        if (!parseNumber(timeWord, ev.at) || ev.at < 0 || ev.at > kMaxSeconds) {
            return fail(
                fmt::format("expected a time in seconds from 0 to {:g} first", kMaxSeconds));
        }
        // Equal times pass, so two events may share a moment; 0.5 after 1.0 is refused.
        if (ev.at < previous) return fail("expected times in non-decreasing order");
        // `extra` exists to catch surplus words: "1 tap 5 6 7" puts 7 there and is refused.
        std::string a, b, extra;
        words >> a >> b >> extra;
        if (verb == "tap") {
            double x = 0, y = 0;
            if (!parseNumber(a, x) || !parseNumber(b, y) || !extra.empty()) {
                return fail("expected '<seconds> tap <x> <y>'");
            }
            // Checked while still double, before the narrowing to float.
            if (std::abs(x) > kMaxCoordinate || std::abs(y) > kMaxCoordinate) {
                return fail(fmt::format("expected tap coordinates within {:g} design points",
                                        kMaxCoordinate));
            }
            ev.kind = ScriptEvent::Kind::Tap;
            ev.x = static_cast<float>(x);
            ev.y = static_cast<float>(y);
        } else if (verb == "key") {
            if (a != "back" || !b.empty()) return fail("expected '<seconds> key back'");
            ev.kind = ScriptEvent::Kind::Back;
        } else {
            return fail("expected 'tap' or 'key' after the time");
        }
        previous = ev.at;
        script.events_.push_back(ev);
    }
    return script;
}

std::optional<InputScript> InputScript::load(const std::filesystem::path& file,
                                             std::string& error) {
    // Binary mode leaves Windows line ends in the text; trim drops the '\r'.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = fmt::format("{}: cannot read the input script", file.string());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string(), error);
}

// An event exactly at `now` counts as due. With events at 0.5, 0.5 and 2.0, takeDue(1.0) returns
// the first two, and a second call with 1.0 returns nothing.
std::vector<ScriptEvent> InputScript::takeDue(double now) {
    std::vector<ScriptEvent> due;
    while (next_ < events_.size() && events_[next_].at <= now) due.push_back(events_[next_++]);
    return due;
}
