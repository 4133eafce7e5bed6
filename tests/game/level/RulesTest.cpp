// The level's fixed rules, checked number by number: angle reduction, launch speeds, the speed
// chosen by a launch direction, the launch-angle watch at the wrap, the rebound table, the
// half gear's safe side and the camera clamps.

#include <gtest/gtest.h>

#include <cmath>

#include "level/CameraOffset.h"
#include "level/Rebound.h"
#include "tests/kit/level/LevelTestKit.h"

using namespace leveltest;

namespace {

const std::vector<PlacedObject> kBare = {
    {.kind = ObjectKind::StartWindow, .x = 540, .y = 500, .scale = 0.5f}};

}  // namespace

class Rules : public LevelTest {};

TEST_F(Rules, FloatmodKeepsTheSignAndDropsWholeTurns) {
    const struct {
        float in, out;
    } cases[] = {{-30, -30}, {725.5f, 5.5f}, {360, 0}, {-725, -5}, {359.5f, 359.5f}, {0, 0}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(GameFunc::floatmod(c.in), c.out) << c.in;
}

TEST_F(Rules, LaunchSpeedByTheObjectLeft) {
    GameFunc* g = startWith(2, kBare);
    ASSERT_NE(g, nullptr);
    const float unchanged = -1;
    using enum ObjectKind;
    const struct {
        ObjectKind kind;
        float speed;
    } cases[] = {
        {NormalRing, 250},      {Timer, 250},         {HalfGear, 250},     {StealthRing, 250},
        {Conveyor, 250},        {FixedRing, 1000},    {RandomRing, 1000},  {ReboundPad, 1000},
        {JumpRing, 720},        {Tnt, 450},           {Gear, unchanged},   {Rose, unchanged},
        {BlackHole, unchanged}, {AirTrap, unchanged}, {BatZone, unchanged}};
    for (const auto& c : cases) {
        const float before = g->state().flightSpeed;
        g->changespeed(typeNumber(c.kind));
        EXPECT_FLOAT_EQ(g->state().flightSpeed, c.speed == unchanged ? before : c.speed)
            << "type " << typeNumber(c.kind);
    }
}

TEST_F(Rules, SpeedChosenByTheDirectionOfAFixedRing) {
    const struct {
        int angle;
        float speed;
    } cases[] = {{150, 450}, {180, 450}, {210, 450},  {149, 720},  {211, 720},
                 {120, 720}, {240, 720}, {119, 1000}, {241, 1000}, {0, 1000}};
    for (const auto& c : cases) {
        GameFunc* g = startWith(
            2, {{.kind = ObjectKind::StartWindow, .x = 300, .y = 500, .scale = 0.5f},
                {.kind = ObjectKind::FixedRing, .x = 300, .y = 300, .scale = 1, .angle = c.angle}});
        ASSERT_NE(g, nullptr);
        const vmq::Vec2 ring = g->state().fixedRings.at(0)->getPosition();
        holdAt(g, ring.x, ring.y + 55);  // touching the ring from above (radii 50 + 10)
        g->update(0);
        EXPECT_TRUE(g->isScheduled("rotatewiteCircle")) << c.angle;
        EXPECT_FLOAT_EQ(g->state().flightSpeed, c.speed) << c.angle;
        EXPECT_TRUE(g->state().flying) << "a fixed ring launches by itself";
        leave();
    }
}

TEST_F(Rules, LaunchAngleWatchAtTheWrap) {
    const struct {
        float target, rotation;
        bool fires;
    } cases[] = {
        {355, 347.5f, true}, {355, 347.4f, false}, {355, 2.4f, true}, {355, 2.5f, false},
        {355, 359.9f, true}, {3, 10.5f, true},     {3, 10.6f, false}, {3, 355.5f, true},
        {3, 355.4f, false},  {90, 82.5f, true},    {90, 97.5f, true}, {90, 97.6f, false},
        {90, 82.4f, false},
    };
    for (const auto& c : cases) {
        GameFunc* g = startWith(2, kBare);
        ASSERT_NE(g, nullptr);
        holdAt(g, 300, 300);
        g->state().player->setRotation(c.rotation);
        g->flybyangle(c.target);
        app.frames(1);
        EXPECT_EQ(g->isScheduled("playerjump"), c.fires) << c.target << " at " << c.rotation;
        if (c.fires) {
            EXPECT_FLOAT_EQ(g->state().launchAngle, c.target)
                << "the exact target, not the rotation";
            EXPECT_FALSE(g->isScheduled("checkangle"));
        }
        leave();
    }
}

TEST_F(Rules, ReboundTableRowByRow) {
    GameFunc* g = startWith(2, kBare);
    ASSERT_NE(g, nullptr);
    const vmq::Vec2 pad{0, 0};
    const struct {
        vmq::Vec2 who;
        float heading, angle;
    } cases[] = {
        // above-right, bearing 45
        {{10, 10}, 10, 260},
        {{10, 10}, 300, 330},
        {{10, 10}, 100, 170},
        {{10, 10}, 200, 70},
        {{10, 10}, 250, 20},
        {{10, 10}, 225, 45},  // head-on: straight back
        // below-right, bearing 135
        {{10, -10}, 10, 80},
        {{10, -10}, 100, 350},
        {{10, -10}, 300, 150},
        {{10, -10}, 315, 135},  // head-on
        // right on the level of the pad: bearing 90, tried as below-right
        {{10, 0}, 270, 90},
        // below-left, bearing 225
        {{-10, -10}, 10, 260},
        {{-10, -10}, 45, 225},  // head-on
        {{-10, -10}, 100, 30},
        {{-10, -10}, 300, 330},
        // straight below, bearing 180, tried as below-left
        {{0, -10}, 0, 180},
        // above-left, bearing 315
        {{-10, 10}, 10, 80},
        {{-10, 10}, 300, 150},
        {{-10, 10}, 100, 170},
        {{-10, 10}, 170, 280},
        {{-10, 10}, 135, 315},  // head-on
        {{-10, 10}, 200, 250},
    };
    for (const auto& c : cases) {
        g->reboundAngleCalculate(pad, c.who, c.heading);
        EXPECT_NEAR(g->state().launchAngle, c.angle, 1e-3)
            << "(" << c.who.x << "," << c.who.y << ") heading " << c.heading;
    }
}

TEST_F(Rules, ReboundLeavesTheAngleAloneWithoutAGeometry) {
    GameFunc* g = startWith(2, kBare);
    ASSERT_NE(g, nullptr);
    g->takeOff({0, 0}, 77);
    for (float heading : {-1.0f, 360.0f, 400.0f}) {
        g->reboundAngleCalculate({0, 0}, {10, 10}, heading);
        EXPECT_FLOAT_EQ(g->state().launchAngle, 77) << heading;
    }
    g->reboundAngleCalculate({5, 5}, {5, 5}, 100);
    EXPECT_FLOAT_EQ(g->state().launchAngle, 77);
}

TEST_F(Rules, ReboundMovingAwayStillGivesAFlightDirection) {
    // Below-right and nearly level with the pad (bearing 95.71°), moving at 20°: the row gives
    // 2a − x − 180 = −8.58°, a direction the flight can only take as 351.42°.
    GameFunc* g = startWith(2, kBare);
    ASSERT_NE(g, nullptr);
    g->reboundAngleCalculate({0, 0}, {10, -1}, 20);
    EXPECT_NEAR(g->state().launchAngle, 351.42f, 0.01f);
    // However close to zero the row's result falls below it, the direction stays below 360.
    const float a = 95.710594f;
    for (float x = 2 * a - 180 - 1e-4f; x < 2 * a - 180 + 1e-4f; x = std::nextafter(x, 400.0f)) {
        g->reboundAngleCalculate({0, 0}, {10, -1}, x);
        EXPECT_GE(g->state().launchAngle, 0) << x;
        EXPECT_LT(g->state().launchAngle, 360) << x;
    }
}

TEST_F(Rules, HalfGearSafeSideAndItsEdges) {
    GameFunc* g = startWith(2, kBare);
    ASSERT_NE(g, nullptr);
    const struct {
        float rotation;
        vmq::Vec2 who;
        bool safe;
    } cases[] = {
        {90, {10, -10}, true},   // 135 inside (90, 270)
        {90, {-10, -10}, true},  // 225
        {90, {10, 0}, false},    // 90: on the edge
        {90, {-10, 0}, false},   // 270: on the other edge
        {90, {10, 10}, false},   // 45
        {90, {0, -10}, false},   // straight below reads 0 in this test, not 180
        {270, {-10, 10}, true},  // 315
        {270, {10, 10}, true},   // 45, past the wrap
        {270, {10, 0}, false},   // 90: the edge past the wrap
        {270, {-10, 0}, false},  // 270
        {270, {0, 10}, false},   // 0
        {270, {10, -10}, false}, {-90, {-10, 10}, true},  // a negative rotation is taken as 270
        {450, {10, -10}, true},                           // whole turns dropped: 90
        {0, {10, 0}, true},      {0, {0, 10}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(g->halfgearjudge({0, 0}, c.who, c.rotation), c.safe)
            << c.rotation << " (" << c.who.x << "," << c.who.y << ")";
    }
}

TEST_F(Rules, CameraClampsAtTheMapEdges) {
    GameFunc* g = startWith(2, kBare);
    ASSERT_NE(g, nullptr);
    ASSERT_FLOAT_EQ(g->state().mapWidth, 1080);
    ASSERT_FLOAT_EQ(g->state().mapHeight, 608);
    const struct {
        float x, y, ox, oy;
    } cases[] = {
        {270, 152, 0, 0},        // exactly half the screen: centred, which is 0
        {269, 100, 0, 0},        // left / bottom clamps
        {271, 153, -1, -1},      // centred
        {810, 456, -540, -304},  // last centred places
        {811, 457, -540, -304},  // right / top clamps
        {2000, 5000, -540, -304}, {-100, -100, 0, 0},
    };
    for (const auto& c : cases) {
        g->state().player->setPosition(c.x, c.y);
        g->camerafollow(g->state().player);
        EXPECT_FLOAT_EQ(g->getPosition().x, c.ox) << c.x;
        EXPECT_FLOAT_EQ(g->getPosition().y, c.oy) << c.y;
    }
    // The gliding form ends where the direct one would be.
    g->state().player->setPosition(700, 300);
    g->cameramovefixed(g->state().player);
    app.advance(0.2);
    EXPECT_FLOAT_EQ(g->getPosition().x, -430);
    EXPECT_FLOAT_EQ(g->getPosition().y, -148);
}

TEST(RulesNarrowMap, RightClampWinsOnAMapNarrowerThanTheScreen) {
    EXPECT_FLOAT_EQ(levelplay::cameraAxisOffset(131, 540, 400, -7), 140);
    EXPECT_FLOAT_EQ(levelplay::cameraAxisOffset(130, 540, 400, -7), 0);
    EXPECT_FLOAT_EQ(levelplay::cameraAxisOffset(std::nanf(""), 540, 400, -7), -7);
}
