#include "engine/time/FrameCap.h"

#include <gtest/gtest.h>

namespace {

constexpr double kPeriod = 1.0 / 60;

TEST(FrameCap, WithoutVsyncEachFrameWaitsForItsSlot) {
    vmq::FrameCap cap(kPeriod, false);
    double now = 0;
    double started = 0;
    double firstStart = 0;
    for (int i = 0; i < 121; ++i) {
        now = started + 0.004;  // a 4 ms frame
        started = now + cap.afterPresent(now);
        if (i == 0) firstStart = started;
    }
    EXPECT_NEAR(started - firstStart, 120 * kPeriod, 1e-9) << "60 frames a second, not 250";
    // A frame late by more than a slot is not followed by a burst of short ones.
    now = started + 0.05;
    EXPECT_EQ(cap.afterPresent(now), 0);
    EXPECT_NEAR(cap.afterPresent(now + 0.004), kPeriod - 0.004, 1e-9);
}

TEST(FrameCap, FramesThatVsyncPacesNeverWaitAndFastOnesEngageIt) {
    vmq::FrameCap paced(kPeriod, true);
    for (int i = 1; i <= 300; ++i) EXPECT_EQ(paced.afterPresent(i * kPeriod), 0);
    EXPECT_FALSE(paced.engaged());

    // Vsync said to be on, but frames come every 4 ms: after a while the cap holds them.
    vmq::FrameCap ignored(kPeriod, true);
    double now = 0;
    double waited = 0;
    for (int i = 0; i < 60; ++i) {
        now += 0.004;
        const double wait = ignored.afterPresent(now);
        waited += wait;
        now += wait;
    }
    EXPECT_TRUE(ignored.engaged());
    EXPECT_GT(waited, 0.2);
}

}  // namespace
