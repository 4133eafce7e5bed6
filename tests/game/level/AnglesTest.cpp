/*
 * Checks the angle helpers, which are plain functions without shared state. Angles are in degrees,
 * clockwise from straight up: right is 90, below is 180, left is 270.
 */
#include "level/Angles.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace levelplay;

// The sign is kept, so -725 becomes -5 and not 355; a caller that needs 0 to 360 must shift it.
TEST(Floatmod, KeepsSignAndDropsWholeTurns) {
    const struct {
        float in, out;
    } cases[] = {{-30, -30}, {725.5f, 5.5f}, {360, 0}, {359.5f, 359.5f},
                 {-725, -5}, {0, 0},         {720, 0}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(floatmod(c.in), c.out) << c.in;
}

TEST(Bearing, AxisOverridesGiveExactDirections) {
    const vmq::Vec2 o{100, 100};
    EXPECT_FLOAT_EQ(bearing(o, {100, 150}, true), 0);
    EXPECT_FLOAT_EQ(bearing(o, {150, 100}, true), 90);
    EXPECT_FLOAT_EQ(bearing(o, {100, 50}, true), 180);
    EXPECT_FLOAT_EQ(bearing(o, {50, 100}, true), 270);
    EXPECT_NEAR(bearing(o, {150, 150}, true), 45, 1e-4);
    EXPECT_NEAR(bearing(o, {150, 50}, true), 135, 1e-4);
    EXPECT_NEAR(bearing(o, {50, 50}, true), 225, 1e-4);
    EXPECT_NEAR(bearing(o, {50, 150}, true), 315, 1e-4);
}

// The same direction gives 180 with the overrides on, so the third argument matters for a target
// straight below.
TEST(Bearing, WithoutOverridesStraightBelowReadsZero) {
    EXPECT_FLOAT_EQ(bearing({0, 0}, {0, -10}, false), 0);
    EXPECT_FLOAT_EQ(bearing({0, 0}, {10, 0}, false), 90);
    EXPECT_FLOAT_EQ(bearing({0, 0}, {-10, 0}, false), 270);
}

TEST(FacingAngle, FacesTheMotion) {
    EXPECT_FLOAT_EQ(facingAngle({0, 0}, {10, 0}), 90);
    EXPECT_FLOAT_EQ(facingAngle({0, 0}, {0, -10}), 180);
    EXPECT_FLOAT_EQ(facingAngle({0, 0}, {0, 10}), 0);
    EXPECT_NEAR(facingAngle({0, 0}, {-10, 10}), 315, 1e-4);
}

// The window reaches 7.5 degrees to each side, measured across 360: 2.4 is 7.4 past 355 and fires.
// The limit itself counts in the other cases, but 2.5, exactly 7.5 past 355, does not fire.
TEST(AngleWatch, WrapsAt360) {
    const struct {
        float target, rot;
        bool fires;
    } cases[] = {
        {355, 347.5f, true},  {355, 347.4f, false}, {355, 359.9f, true}, {355, 2.4f, true},
        {355, 2.5f, false},   {5, 12.5f, true},     {5, 12.6f, false},   {5, 357.5f, true},
        {5, 357.4f, false},   {90, 82.5f, true},    {90, 97.5f, true},   {90, 97.6f, false},
        {180, 172.4f, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(angleWatchFires(c.target, c.rot), c.fires) << c.target << " " << c.rot;
}

TEST(RideStep, TurnsWithTheRingsSense) {
    EXPECT_FLOAT_EQ(rideStepRotation(359, 3.6f, 1), floatmod(362.6f));
    // 1 - 3.6 is -2.6, which is brought back into the turn as 357.4.
    EXPECT_FLOAT_EQ(rideStepRotation(1, 3.6f, -1), 357.4f);
    // A sense of 0 gives rotation 0; it does not keep the 123 passed in.
    EXPECT_FLOAT_EQ(rideStepRotation(123, 3.6f, 0), 0);
}

TEST(RimPosition, RotationZeroIsStraightUp) {
    const vmq::Vec2 p = rimPosition({10, 10}, 5, 0);
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 15, 1e-5);
    const vmq::Vec2 q = rimPosition({10, 10}, 5, 90);
    EXPECT_NEAR(q.x, 15, 1e-5);
    EXPECT_NEAR(q.y, 10, 1e-5);
}
