/*
 * Turns a check's outcome into the words shown to the player. proofLines() and shareRefusal() each
 * choose by verdict, and an unknown verdict is worded like Running; wrapped() cuts long text to a
 * width.
 */
#include "editor/ProofWords.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace leveledit {

int framesToMs(int frames) {
    // Rounded to the nearest: 7 frames are 116.67 ms and give 117.
    return static_cast<int>(std::lround(frames * 1000.0 / 60.0));
}

std::vector<std::string> proofLines(const ProofOutcome& outcome, float progress) {
    switch (outcome.verdict) {
        case ProofVerdict::Proven: {
            const std::size_t taps = outcome.tapFrames.size();
            return {fmt::format("proven: {} tap{}, narrowest window {} ms", taps,
                                taps == 1 ? "" : "s", framesToMs(outcome.narrowestWindowFrames)),
                    fmt::format("difficulty {} of 5", outcome.difficulty)};
        }
        case ProofVerdict::NoRoute: {
            // The search's message may begin with the same words; they are said once.
            std::string_view why = outcome.message;
            constexpr std::string_view kSaid = "no route found";
            // "no route found: stuck" leaves "stuck", as the loop below also drops the colon and
            // spaces. A message shorter than kSaid is compared whole, since substr() stops at its
            // end.
            if (why.substr(0, kSaid.size()) == kSaid) why.remove_prefix(kSaid.size());
            while (!why.empty() && (why.front() == ':' || why.front() == ' ')) why.remove_prefix(1);
            // Without a reason to quote, the second line explains the cross that ProofView draws
            // instead.
            if (why.empty()) return {"no route found", "x marks the furthest point"};
            return {"no route found", std::string(why)};
        }
        case ProofVerdict::Failed:
            return {"cannot check the level", outcome.message};
        case ProofVerdict::Running:
        default:
            return {fmt::format("checking ... {}%", static_cast<int>(std::lround(
                                                        std::clamp(progress, 0.0f, 1.0f) * 100)))};
    }
}

std::string shareRefusal(const ProofOutcome& last, bool checking) {
    // Tested before the verdict, so a running check holds back sharing even when the last answer
    // was Proven.
    if (checking) return "not yet: the check is still running";
    switch (last.verdict) {
        case ProofVerdict::NoRoute:
            return "cannot share: the check found no route to three stars";
        case ProofVerdict::Failed:
            return "cannot share: the level could not be checked";
        case ProofVerdict::Proven:
            return "";
        case ProofVerdict::Running:
        default:
            return "only a proven level can be shared: CHECK it first";
    }
}

std::vector<std::string> wrapped(std::string_view text, std::size_t width) {
    std::vector<std::string> lines;
    // A width of 0 would never move `at` forward, so at least one character goes on each line. Ten
    // characters at width 4 give lines of 4, 4 and 2; an empty text gives none.
    width = std::max<std::size_t>(1, width);
    for (std::size_t at = 0; at < text.size(); at += width) {
        lines.emplace_back(text.substr(at, width));
    }
    return lines;
}

}  // namespace leveledit
