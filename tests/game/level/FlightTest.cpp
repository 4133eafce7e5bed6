/*
 * Checks the arithmetic of flight and riding without building a level: the launch speed by object
 * kind and direction, the position along the parabola, the growth of flight time per tick and the
 * angle ridden per tick. The functions take plain numbers and object type numbers.
 */
#include "level/Flight.h"

#include <gtest/gtest.h>

#include "level/ObjectKind.h"

using namespace levelplay;

TEST(LaunchSpeed, TableByObjectType) {
    using enum ObjectKind;
    const struct {
        ObjectKind kind;
        float speed;
    } cases[] = {
        {NormalRing, 250}, {Timer, 250},      {HalfGear, 250},    {StealthRing, 250},
        {Conveyor, 250},   {FixedRing, 1000}, {RandomRing, 1000}, {ReboundPad, 1000},
        {JumpRing, 720},   {Tnt, 450},        {Gear, -1},         {Rose, -1},
        {BlackHole, -1},   {BatZone, -1},
    };
    // The −1 is the fallback passed in, so getting it back means the kind has no launch speed of
    // its own.
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(speedForType(typeNumber(c.kind), -1), c.speed) << typeNumber(c.kind);
    }
}

TEST(LaunchSpeed, ByDirectionBoundsInclusive) {
    using enum ObjectKind;
    const struct {
        float d;
        ObjectKind kind;  // whose speed the fixed ring launches at
    } cases[] = {
        {180, Tnt},          {150, Tnt},      {210, Tnt},      {149.9f, JumpRing},
        {130, JumpRing},     {120, JumpRing}, {240, JumpRing}, {119.9f, FixedRing},
        {240.1f, FixedRing}, {30, FixedRing}, {0, FixedRing},  {359, FixedRing},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(speedTypeForDirection(c.d, typeNumber(FixedRing)), typeNumber(c.kind)) << c.d;
    }
    // Direction matters for the fixed ring only; at the same 30 degrees a rebound pad keeps its
    // own type.
    EXPECT_EQ(speedTypeForDirection(30, typeNumber(ReboundPad)), typeNumber(ReboundPad));
}

TEST(Flight, StraightRightFollowsTheParabola) {
    // Angle 90 points right, so after 0.5 the flight is 125 further along and 122.5 lower, at
    // (225, 77.5).
    const auto p = flightPosition({100, 200}, 90, 250, 980, 0.5f);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 100 + 250 * 0.5f, 1e-3);
    EXPECT_NEAR(p->y, 200 - 980 * 0.25f / 2, 1e-3);
}

TEST(Flight, AngleOutsideATurnDoesNotMove) {
    // Valid angles run from 0 up to but not including 360; outside them the result is empty.
    EXPECT_FALSE(flightPosition({0, 0}, -1, 250, 980, 0.5f));
    EXPECT_FALSE(flightPosition({0, 0}, 360, 250, 980, 0.5f));
    EXPECT_TRUE(flightPosition({0, 0}, 0, 250, 980, 0.5f));
}

TEST(Flight, TimeGrowsByThreeQuartersPerSecond) {
    float t = 0;
    for (int i = 0; i < 100; ++i) t = advanceFlightTime(t);
    EXPECT_NEAR(t, 0.75f, 1e-5);
}

TEST(Flight, RideStepOneTurnPerPeriod) {
    // The step is 360 / (100 · period) degrees, as there are 100 ticks in a second: a period of
    // 4.5 gives 0.8.
    EXPECT_FLOAT_EQ(rideStepFor(1), 3.6f);
    EXPECT_FLOAT_EQ(rideStepFor(18), 0.2f);
    EXPECT_NEAR(rideStepFor(4.5f), 0.8f, 1e-5);
}
