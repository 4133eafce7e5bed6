#include "engine/time/FixedSteps.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct RateCase {
    double hz;
    std::vector<int> firstFrames;  // steps run by the first display frames
};

TEST(FixedSteps, EachDisplayRateRunsTheStepsDueByItsFrames) {
    const RateCase cases[] = {
        {.hz = 60, .firstFrames = {1, 1, 1, 1, 1, 1}},
        {.hz = 30, .firstFrames = {2, 2, 2, 2}},
        {.hz = 120, .firstFrames = {0, 1, 0, 1, 0, 1}},
        {.hz = 144, .firstFrames = {0, 0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0}},
    };
    for (const RateCase& c : cases) {
        vmq::FixedSteps steps;
        std::vector<int> got;
        for (size_t i = 0; i < c.firstFrames.size(); ++i) got.push_back(steps.advance(1 / c.hz));
        EXPECT_EQ(got, c.firstFrames) << c.hz << " Hz";
        // A minute of frames makes exactly a minute of steps, at every rate.
        int total = 0;
        for (int i = 0; i < int(60 * c.hz); ++i) total += steps.advance(1 / c.hz);
        EXPECT_EQ(total, 3600) << c.hz << " Hz";
    }
}

TEST(FixedSteps, TheFractionSaysWhereTheFrameLiesBetweenSteps) {
    vmq::FixedSteps steps;
    EXPECT_EQ(steps.advance(0.25 / 60), 0);
    EXPECT_NEAR(steps.fraction(), 0.25, 1e-9);
    EXPECT_EQ(steps.advance(1.0 / 60), 1);
    EXPECT_NEAR(steps.fraction(), 0.25, 1e-9);
    steps.reset();
    EXPECT_EQ(steps.fraction(), 0);
    EXPECT_EQ(steps.advance(-1), 0) << "a clock that went back adds no time";
}

TEST(FixedSteps, ASlowFrameCatchesUpToTheLimitAndThenTheGameSlows) {
    vmq::FixedSteps steps;
    EXPECT_EQ(steps.advance(3.5 / 60), 3);
    EXPECT_NEAR(steps.fraction(), 0.5, 1e-9);
    // A hitch of a second: four steps, the rest is dropped rather than run later.
    EXPECT_EQ(steps.advance(1.0), 4);
    EXPECT_EQ(steps.fraction(), 0);
    EXPECT_EQ(steps.advance(1.0 / 60), 1);
}

}  // namespace
