/*
 * Checks the one-line summary of a level against a table of expected strings. Each row gives a
 * result and a death cause, which the test puts into a LevelOutcome and formats with fixed counts,
 * so only the words after "result:" vary.
 */
#include "app/ResultLine.h"

#include <gtest/gtest.h>

namespace {

struct ResultCase {
    LevelResult result;
    DeathCause cause;
    const char* line;
};

class ResultLineTest : public ::testing::TestWithParam<ResultCase> {};

TEST_P(ResultLineTest, Formats) {
    LevelOutcome o;
    o.result = GetParam().result;
    o.cause = GetParam().cause;
    // The numbers 2, 5, 2 print as "roses=2/5 stars=2".
    EXPECT_EQ(resultLine(o, 2, 5, 2), GetParam().line);
}

// A cause appears only after "died"; a new one needs its own row.
INSTANTIATE_TEST_SUITE_P(
    Table, ResultLineTest,
    ::testing::Values(
        ResultCase{LevelResult::Playing, DeathCause::None, "result: playing roses=2/5 stars=2"},
        ResultCase{LevelResult::Won, DeathCause::None, "result: won roses=2/5 stars=2"},
        ResultCase{LevelResult::Died, DeathCause::Fall, "result: died fall roses=2/5 stars=2"},
        ResultCase{LevelResult::Died, DeathCause::Side, "result: died side roses=2/5 stars=2"},
        ResultCase{LevelResult::Died, DeathCause::Gear, "result: died gear roses=2/5 stars=2"},
        ResultCase{LevelResult::Died, DeathCause::Trap, "result: died trap roses=2/5 stars=2"},
        ResultCase{LevelResult::Died, DeathCause::Window, "result: died window roses=2/5 stars=2"},
        ResultCase{LevelResult::Died, DeathCause::Dog, "result: died dog roses=2/5 stars=2"}));

}  // namespace
