#include "level/Rebound.h"

#include <gtest/gtest.h>

#include <cmath>

#include "level/Angles.h"

using namespace levelplay;

namespace {
const vmq::Vec2 kPad{100, 100};
}

TEST(Rebound, HeadOnHitComesStraightBack) {
    const vmq::Vec2 aboveRight{110, 110};
    const float a = bearing(kPad, aboveRight, true);
    EXPECT_FLOAT_EQ(reboundAngle(kPad, aboveRight, a + 180, -1), a);
    const struct {
        vmq::Vec2 who;
        float heading, back;
    } cases[] = {
        {{100, 120}, 180, 0}, {{110, 90}, 315, 135}, {{100, 80}, 0, 180}, {{80, 100}, 90, 270}};
    for (const auto& c : cases)
        EXPECT_NEAR(reboundAngle(kPad, c.who, c.heading, -1), c.back, 1e-3) << c.heading;
}

TEST(Rebound, EveryRowOfTheTable) {
    const struct {
        vmq::Vec2 who;
        float heading, expected;
    } cases[] = {
        // character above the pad (bearing 0)
        {{100, 120}, 10, 170},
        {{100, 120}, 100, 80},
        {{100, 120}, 200, 340},
        {{110, 110}, 200, 70},  // above-right, bearing 45, a + 180 > x
        // right of it (bearing 90)
        {{120, 100}, 200, 160},
        {{120, 100}, 300, 60},
        // below it (bearing 180)
        {{100, 80}, 10, 170},
        {{100, 80}, 100, 120},
        {{100, 80}, 300, 240},
        // left of it (bearing 270), and above-left (bearing 315)
        {{80, 100}, 10, 350},
        {{80, 100}, 100, 260},
        {{80, 120}, 100, 170},
        {{80, 100}, 200, 160},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(reboundAngle(kPad, c.who, c.heading, -1), c.expected, 1e-3)
            << c.who.x << "," << c.who.y << " heading " << c.heading;
}

TEST(Rebound, LeavingThePadStaysWithinATurn) {
    // Right of the pad while already moving away from it: the raw rule gives −10.
    EXPECT_FLOAT_EQ(reboundAngle(kPad, {120, 100}, 10, -1), 350);
    for (float x = 0; x < 360; x += 7.5f) {
        for (const vmq::Vec2 who : {vmq::Vec2{130, 95}, vmq::Vec2{70, 105}, vmq::Vec2{104, 60}}) {
            const float r = reboundAngle(kPad, who, x, -1);
            EXPECT_GE(r, 0) << x;
            EXPECT_LT(r, 360) << x;
        }
    }
}

TEST(Rebound, CoincidentCentresOrBadHeadingKeepTheAngle) {
    EXPECT_FLOAT_EQ(reboundAngle(kPad, kPad, 45, 12), 12);
    EXPECT_FLOAT_EQ(reboundAngle(kPad, {100, 120}, 360, 12), 12);
    EXPECT_FLOAT_EQ(reboundAngle(kPad, {100, 120}, -5, 12), 12);
}

TEST(HalfGear, SafeSideAndItsEdges) {
    const vmq::Vec2 g{0, 0};
    const struct {
        vmq::Vec2 who;
        float rot;
        bool safe;
    } cases[] = {
        {{10, 0}, 0, true},       // bearing 90 inside (0, 180)
        {{0, 10}, 0, false},      // bearing 0 == x: edge is unsafe
        {{-10, 0}, 0, false},     // bearing 270 outside
        {{10, 10}, 45, false},    // bearing 45 == x
        {{10, -10}, 45, true},    // bearing 135
        {{-10, -10}, 45, false},  // bearing 225 == x + 180
        {{-10, 0}, 200, true},    // bearing 270 in (200, 360)
        {{1, 10}, 200, true},     // bearing 5.7 in (0, 20)
        {{10, 10}, 200, false},   // bearing 45 past 20
        {{10, -10}, 200, false},  // bearing 135
        {{10, 0}, -90, false},    // −90 → 270: bearing 90 == x + 180 reduced
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(halfGearSafe(g, cases[i].who, cases[i].rot), cases[i].safe) << i;
    // Straight up reads bearing 0, on neither open interval of a gear at 270.
    EXPECT_FALSE(halfGearSafe(g, {0, 10}, -90));
    EXPECT_TRUE(halfGearSafe(g, {-10, 10}, -90));  // bearing 315 in (270, 360)
}
