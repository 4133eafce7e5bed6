/*
 * Writes a proof's findings as prefixed lines of text and rebuilds the findings from such lines,
 * one at a time. The writer puts the verdict first, then the fields that go with it, and the end
 * line last. The reader picks the field by the word after the prefix, so the lines before the end
 * may come in any order, and it drops whatever follows the end. Chances and coordinates are
 * written with fixed decimals, so they come back rounded.
 */
#include "proof/ProofReport.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdlib>
#include <string>
#include <vector>

namespace proof {

namespace {

constexpr std::string_view kPrefix = "proof ";

// The reader has no case for the word of a running verdict, so findings written out while still
// running read back as failed once the end line comes.
const char* verdictWord(Verdict v) {
    switch (v) {
        case Verdict::Proven:
            return "proven";
        case Verdict::NoRoute:
            return "noroute";
        case Verdict::Failed:
            return "failed";
        case Verdict::Running:
            break;
    }
    return "running";
}

/// The words of `text` split at spaces.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        const size_t j = text.find(' ', i);
        const size_t e = j == std::string_view::npos ? text.size() : j;
        // A piece is kept only when it has a character, so double, leading and trailing spaces
        // give no empty words.
        if (e > i) out.push_back(text.substr(i, e - i));
        i = e;
    }
    return out;
}

double number(std::string_view w) {
    // strtod on a copy: from_chars for floating point is not in every standard library we use.
    const std::string s(w);
    return std::strtod(s.c_str(), nullptr);
}

// Gives 0 when the word does not start with a number or the number overflows, because from_chars
// then leaves v alone. It stops at the first character that does not fit, so "12x" gives 12.
long whole(std::string_view w) {
    long v = 0;
    std::from_chars(w.data(), w.data() + w.size(), v);
    return v;
}

}  // namespace

std::string progressLine(float progress) {
    return fmt::format("proof progress {:.3f}\n", progress);
}

std::string findingsText(const ProofFindings& f) {
    std::string s = fmt::format("proof verdict {}\n", verdictWord(f.verdict));
    if (f.verdict == Verdict::Proven) {
        // The line stays open here: its newline leads the next format string, so a route without
        // taps still gives a complete line.
        s += "proof taps";
        for (const long t : f.tapFrames) s += fmt::format(" {}", t);
        s += fmt::format("\nproof narrowest {}\nproof chance {:.3f}\nproof difficulty {}\n",
                         f.narrowestWindowFrames, f.chance, f.difficulty);
    }
    if (f.verdict == Verdict::NoRoute)
        s += fmt::format("proof furthest {:.1f} {:.1f}\n", f.furthest.x, f.furthest.y);
    s += fmt::format("proof explored {} tries {} frames {}\n", f.explored, f.tries, f.framesRun);
    if (!f.trail.empty()) {
        s += "proof trail";
        for (const vmq::Vec2 p : f.trail) s += fmt::format(" {:.1f},{:.1f}", p.x, p.y);
        s += "\n";
    }
    // A message is one line: whatever broke it is turned into a space.
    std::string message = f.message;
    for (char& c : message)
        if (c == '\n' || c == '\r') c = ' ';
    if (!message.empty()) s += fmt::format("proof message {}\n", message);
    return s + "proof end\n";
}

void ReportReader::take(std::string_view line) {
    if (ended_ || line.substr(0, kPrefix.size()) != kPrefix) return;
    line.remove_prefix(kPrefix.size());
    const size_t space = line.find(' ');
    // With no space in the line, as in the end line, the whole remainder is the key.
    const std::string_view key = line.substr(0, space);
    const std::string_view rest = space == std::string_view::npos ? "" : line.substr(space + 1);
    const std::vector<std::string_view> w = words(rest);
    if (key == "progress" && !w.empty()) {
        progress_ = static_cast<float>(number(w[0]));
    } else if (key == "verdict" && !w.empty()) {
        if (w[0] == "proven") findings_.verdict = Verdict::Proven;
        if (w[0] == "noroute") findings_.verdict = Verdict::NoRoute;
        if (w[0] == "failed") findings_.verdict = Verdict::Failed;
    } else if (key == "taps") {
        for (const std::string_view t : w) findings_.tapFrames.push_back(whole(t));
    } else if (key == "narrowest" && !w.empty()) {
        findings_.narrowestWindowFrames = static_cast<int>(whole(w[0]));
    } else if (key == "chance" && !w.empty()) {
        findings_.chance = number(w[0]);
    } else if (key == "difficulty" && !w.empty()) {
        findings_.difficulty = static_cast<int>(whole(w[0]));
    } else if (key == "furthest" && w.size() >= 2) {
        findings_.furthest = {static_cast<float>(number(w[0])), static_cast<float>(number(w[1]))};
    } else if (key == "explored" && w.size() >= 5) {
        // Words 1 and 3 are labels and are skipped unchecked: "12 tries 480 frames 83214" is read
        // from words 0, 2 and 4.
        findings_.explored = static_cast<int>(whole(w[0]));
        findings_.tries = whole(w[2]);
        findings_.framesRun = whole(w[4]);
    } else if (key == "trail") {
        for (const std::string_view p : w) {
            const size_t comma = p.find(',');
            if (comma == std::string_view::npos) continue;
            findings_.trail.push_back({static_cast<float>(number(p.substr(0, comma))),
                                       static_cast<float>(number(p.substr(comma + 1)))});
        }
    } else if (key == "message") {
        // Taken from the unsplit rest, so runs of spaces inside the message survive.
        findings_.message = std::string(rest);
    } else if (key == "end") {
        ended_ = true;
        progress_ = 1;
        // A verdict word the reader does not know changes nothing, so such a report can end up
        // here too. A message already read is kept.
        if (findings_.verdict == Verdict::Running) {
            findings_.verdict = Verdict::Failed;
            if (findings_.message.empty()) findings_.message = "the proof ended without a verdict";
        }
    }
}

}  // namespace proof
