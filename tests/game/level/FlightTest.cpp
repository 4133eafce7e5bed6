/*
 * Checks the flight rules as plain functions: an object type or a direction selects the launch
 * speed, and start, angle, speed, gravity and time give the position.
 */
#include "level/Flight.h"

#include <gtest/gtest.h>

using namespace levelplay;

TEST(LaunchSpeed, TableByObjectType) {
    const struct {
        int type;
        float speed;
    } cases[] = {
        {0, 250},  {4, 250}, {7, 250}, {9, 250}, {11, 250}, {1, 1000}, {2, 1000},
        {5, 1000}, {3, 720}, {8, 450}, {6, -1},  {10, -1},  {12, -1},  {29, -1},
    };
    // The second argument comes back for types without an entry, so -1 marks those.
    for (const auto& c : cases) EXPECT_FLOAT_EQ(speedForType(c.type, -1), c.speed) << c.type;
}

// Within 30 degrees of straight down the type is 8, within 60 it is 3, otherwise the second
// argument is returned.
TEST(LaunchSpeed, ByDirectionBoundsInclusive) {
    const struct {
        float d;
        int type;
    } cases[] = {
        {180, 8}, {150, 8},    {210, 8},    {149.9f, 3}, {130, 3}, {120, 3},
        {240, 3}, {119.9f, 1}, {240.1f, 1}, {30, 1},     {0, 1},   {359, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(speedTypeForDirection(c.d, 1), c.type) << c.d;
    EXPECT_EQ(speedTypeForDirection(30, 5), 5);
}

TEST(Flight, StraightRightFollowsTheParabola) {
    const auto p = flightPosition({100, 200}, 90, 250, 980, 0.5f);
    // At 90 degrees the speed is wholly horizontal, so y changes by gravity alone: 200 - 122.5 =
    // 77.5.
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 100 + 250 * 0.5f, 1e-3);
    EXPECT_NEAR(p->y, 200 - 980 * 0.25f / 2, 1e-3);
}

TEST(Flight, AngleOutsideATurnDoesNotMove) {
    EXPECT_FALSE(flightPosition({0, 0}, -1, 250, 980, 0.5f));
    EXPECT_FALSE(flightPosition({0, 0}, 360, 250, 980, 0.5f));
    EXPECT_TRUE(flightPosition({0, 0}, 0, 250, 980, 0.5f));
}

TEST(Flight, TimeGrowsByThreeQuartersPerSecond) {
    float t = 0;
    // Each call adds 0.0075, whatever the real frame time.
    for (int i = 0; i < 100; ++i) t = advanceFlightTime(t);
    EXPECT_NEAR(t, 0.75f, 1e-5);
}

TEST(Flight, RideStepOneTurnPerPeriod) {
    // 3.6 degrees a step makes a full turn in 100 steps; a period of 18 divides that to 0.2.
    EXPECT_FLOAT_EQ(rideStepFor(1), 3.6f);
    EXPECT_FLOAT_EQ(rideStepFor(18), 0.2f);
    EXPECT_NEAR(rideStepFor(4.5f), 0.8f, 1e-5);
}
