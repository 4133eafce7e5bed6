/*
 * Formats the outcome as one line; the cause brings its own leading space, so a run without one
 * leaves no gap.
 */
#include "app/ResultLine.h"

#include <fmt/format.h>

std::string resultLine(const LevelOutcome& outcome, int got, int placed, int stars) {
    std::string cause;
    if (outcome.result == LevelResult::Died && outcome.cause != DeathCause::None) {
        cause = fmt::format(" {}", causeName(outcome.cause));
    }
    return fmt::format("result: {}{} roses={}/{} stars={}", resultName(outcome.result), cause, got,
                       placed, stars);
}
