// The character's motions in a running level: the flight parabola and its clock, the fall, the
// ride, the launch tap, bounces, half gears, conveyors and black holes.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/director/Director.h"
#include "tests/kit/level/LevelTestKit.h"

using namespace leveltest;

// Checks the character's movement against the formulas behind it. Each test starts stage 2, puts
// the character in place with holdAt and then either calls update(0) to let a contact take effect
// or uses takeOff and PlayerJump to begin a flight directly. Time is then advanced and the
// position compared with values worked out from the level's own state. Angles run clockwise from 0
// for straight up, so 90 is right, 180 down and 270 left. An object placed at 312 stands at 300.
class Motion : public LevelTest {};

TEST_F(Motion, FlightAtNinetyDegreesFollowsTheParabolaOnGameTime) {
    GameFunc* g = startWith(2, {kStart});
    ASSERT_NE(g, nullptr);
    holdAt(g, 300, 400);
    g->changespeed(0);  // left a normal ring: 250
    // takeOff sets the origin and the angle of the flight; PlayerJump then sets it going.
    g->takeOff({300, 400}, 90);
    g->PlayerJump();
    app.advance(1.0);  // 100 ticks of 0.01 s
    // 100 ticks give 0.75, so the flight clock gains 0.0075 per tick and runs at three quarters of
    // real time.
    EXPECT_NEAR(g->state().flightTime, 0.75f, 1e-4f);
    // The formulas use the level's own clock, so a small difference in ticks does not spoil them.
    // At 90 degrees there is no upward speed: for t = 0.75, x is 300 + 187.5 = 487.5 and y is
    // about 400 - 275.6 = 124.4.
    const float t = g->state().flightTime;
    EXPECT_NEAR(g->state().player->getPosition().x, 300 + 250 * t, 1e-2f);
    EXPECT_NEAR(g->state().player->getPosition().y, 400 - 980 * t * t / 2, 1e-2f);
    // Facing the motion: right and downward, between 90 and 180.
    EXPECT_GT(g->state().player->getRotation(), 90);
    EXPECT_LT(g->state().player->getRotation(), 180);
    EXPECT_FLOAT_EQ(g->state().player->getScaleX(), 0.5f) << "a launch below 180 faces right";
}

TEST_F(Motion, LaunchFacingLeftMirrorsOnlyX) {
    GameFunc* g = startWith(2, {kStart});
    ASSERT_NE(g, nullptr);
    holdAt(g, 500, 300);
    // 200 lies past 180, on the left half of the circle, so the character is mirrored. Only the
    // sign of the x scale changes; a negative y scale would turn it upside down.
    g->takeOff(g->state().player->getPosition(), 200);
    g->PlayerJump();
    EXPECT_FLOAT_EQ(g->state().player->getScaleX(), -0.5f);
    EXPECT_FLOAT_EQ(g->state().player->getScaleY(), 0.5f);
    // -1 means that no TNT or timer is being ridden.
    EXPECT_EQ(g->state().currentTnt, -1);
    EXPECT_EQ(g->state().currentTimer, -1);
    EXPECT_EQ(g->state().player->getOpacity(), 255);
}

TEST_F(Motion, FallStartsFromTheWindowAtRotation180) {
    GameFunc* g = startWith(2, {kStart});
    ASSERT_NE(g, nullptr);
    // Normal mode: 1.2 s of the start panel, then the 1.5 s coming out of the window.
    app.advance(2.6);
    EXPECT_FALSE(g->isScheduled("freeFall"));
    ASSERT_TRUE(advanceUntil([&] { return g->isScheduled("freeFall"); }, 0.3));
    EXPECT_FLOAT_EQ(g->state().player->getRotation(), 180);
    const float x = g->state().player->getPosition().x;
    app.advance(0.5);
    EXPECT_FLOAT_EQ(g->state().player->getPosition().x, x);
    // A fall from rest: only the height changes, by 980 × t² / 2 on the flight clock, measured
    // from the recorded origin.
    EXPECT_NEAR(g->state().player->getPosition().y,
                g->state().jumpOriginY - 980 * g->state().flightTime * g->state().flightTime / 2,
                1e-2f);
}

TEST_F(Motion, RideRadiusAndStepOnANormalRing) {
    GameFunc* g = startWith(
        2, {kStart,
            {.kind = ObjectKind::NormalRing, .x = 500, .y = 312, .scale = 0.8f, .rotatetime = 2}});
    ASSERT_NE(g, nullptr);
    holdAt(g, 500 + 44, 300);  // right of the ring (lowered to 300): radii 40 + 10
    g->update(0);
    EXPECT_FALSE(g->state().flying);
    EXPECT_FLOAT_EQ(g->state().player->getRotation(), 90) << "stands on the rim facing outward";
    // The ring's 40 plus the character's 9 make 49, so the landing moves the character out from 44
    // to 49 points from the centre.
    EXPECT_FLOAT_EQ(g->state().rideRadius, 50 * 0.8f + 40 * 0.5f * 0.45f);
    // A turn in 2 s is 200 ticks of 0.01 s, or 1.8 degrees per tick.
    EXPECT_FLOAT_EQ(g->state().rideStep, 360.0f / (2 / 0.01f));
    EXPECT_FLOAT_EQ(g->state().flightSpeed, 250);
    app.advance(0.5);
    const float r = g->state().player->getRotation();
    EXPECT_NEAR(r, 90 + 90, 2.0f);  // a quarter turn in half of a 2 s period
    // Turns the clockwise angle from the top into the usual one from the right. At r = 180 this is
    // -90 degrees, so the cosine is 0, the sine is -1 and the rider is straight below the centre
    // at 300 - 49 = 251.
    const float rad = (90 - r) * 3.14159265f / 180;
    EXPECT_NEAR(g->state().player->getPosition().x, 500 + g->state().rideRadius * std::cos(rad),
                1e-2f);
    EXPECT_NEAR(g->state().player->getPosition().y, 300 + g->state().rideRadius * std::sin(rad),
                1e-2f);
}

TEST_F(Motion, MirroredRingCarriesCounterClockwiseAndMirrorsTheRider) {
    GameFunc* g = startWith(2, {kStart,
                                {.kind = ObjectKind::NormalRing,
                                 .x = 500,
                                 .y = 312,
                                 .scale = 1,
                                 .rotatetime = 4,
                                 .left = true}});
    ASSERT_NE(g, nullptr);
    holdAt(g, 500, 300 + 55);
    g->update(0);
    EXPECT_FLOAT_EQ(g->state().player->getScaleX(), -0.5f);
    app.advance(0.5);
    // Half a second of a 4 s turn is 45 degrees. Going backwards from 0 this gives 315, because
    // the rotation is kept within one turn and not left negative.
    EXPECT_NEAR(g->state().player->getRotation(), 360 - 45, 2.0f);
}

TEST_F(Motion, TapLaunchesFromTheRimInTheSameFrame) {
    GameFunc* g = startWith(
        2,
        {kStart, {.kind = ObjectKind::JumpRing, .x = 500, .y = 312, .scale = 1, .rotatetime = 3}});
    ASSERT_NE(g, nullptr);
    app.advance(3);  // past the start panel
    holdAt(g, 500, 300 + 55);
    g->update(0);
    ASSERT_FALSE(g->state().flying);
    EXPECT_FLOAT_EQ(g->state().flightSpeed, 720) << "a jump ring launches at the medium speed";
    app.advance(0.2);
    // Read before the tap. The ring can carry the rider slightly further before the launch is
    // taken, so the checks below allow a small difference.
    const float rotation = g->state().player->getRotation();
    const vmq::Vec2 at = g->state().player->getPosition();
    app.tap(kTapX, kTapY);
    EXPECT_TRUE(g->state().flying);
    EXPECT_FALSE(g->isScheduled("rotatewiteCircle"));
    EXPECT_NEAR(g->state().launchAngle, GameFunc::floatmod(rotation), 1.5f);
    EXPECT_NEAR(g->state().jumpOriginX, at.x, 2.0f);
}

// The offset of 20 right and 20 up has a bearing of 45, and a flight at 225 points exactly the
// other way. The bounce therefore sends the character back along the line it came on.
TEST_F(Motion, HeadOnBounceGoesStraightBackFast) {
    GameFunc* g =
        startWith(2, {kStart, {.kind = ObjectKind::ReboundPad, .x = 500, .y = 312, .scale = 1}});
    ASSERT_NE(g, nullptr);
    holdAt(g, 520, 320);                  // above-right of the pad (lowered to 300): bearing 45
    g->state().player->setRotation(225);  // flying straight at it
    g->update(0);
    EXPECT_FLOAT_EQ(g->state().launchAngle, 45);
    EXPECT_FLOAT_EQ(g->state().flightSpeed, 1000);
    EXPECT_TRUE(g->state().flying);
    EXPECT_TRUE(g->isScheduled("playerjump"));
    // The bounce begins a new flight where the contact happened, with its clock back at 0.
    EXPECT_FLOAT_EQ(g->state().jumpOriginX, 520);
    EXPECT_FLOAT_EQ(g->state().flightTime, 0);
}

// The same head-on hit from below. Being thrown down gives 450 instead of the 1000 of an upward
// bounce.
TEST_F(Motion, BounceDownwardTakesTheLowSpeed) {
    GameFunc* g =
        startWith(2, {kStart, {.kind = ObjectKind::ReboundPad, .x = 500, .y = 312, .scale = 1}});
    ASSERT_NE(g, nullptr);
    holdAt(g, 500, 300 - 30);           // straight below: bearing 180
    g->state().player->setRotation(0);  // flying up into it
    g->update(0);
    EXPECT_FLOAT_EQ(g->state().launchAngle, 180);
    EXPECT_FLOAT_EQ(g->state().flightSpeed, 450);
}

TEST_F(Motion, HalfGearLandsOnItsSafeSideAndKillsOnTheOther) {
    const struct {
        float dx, dy;
        bool lands;
    } cases[] = {{55, 0, true}, {-55, 0, false}, {0, 55, false}, {40, -30, true}};
    for (const auto& c : cases) {
        // A half gear that does not turn: rotation 0, safe between 0 and 180.
        GameFunc* g =
            startWith(2, {kStart, {.kind = ObjectKind::HalfGear, .x = 500, .y = 312, .scale = 1}});
        ASSERT_NE(g, nullptr);
        holdAt(g, 500 + c.dx, 300 + c.dy);
        g->update(0);
        EXPECT_EQ(!g->state().flying, c.lands) << c.dx << "," << c.dy;
        EXPECT_EQ(g->outcome().result == LevelResult::Died, !c.lands) << c.dx << "," << c.dy;
        if (c.lands) {
            EXPECT_FLOAT_EQ(g->state().flightSpeed, 250);
        } else {
            EXPECT_EQ(g->outcome().cause, DeathCause::Gear);
        }
        leave();
    }
}

// The character's part of the distance is scaled by 0.35 here and not by the 0.45 used for riding,
// which would give 59. Exactly 57 still kills, while 57.5 does not.
TEST_F(Motion, GearKillsAtItsSmallerContactRadius) {
    const struct {
        float dx;
        bool dies;
    } cases[] = {{57, true}, {57.5f, false}, {59, false}};  // 50 + 40 × 0.5 × 0.35 = 57
    for (const auto& c : cases) {
        GameFunc* g =
            startWith(2, {kStart, {.kind = ObjectKind::Gear, .x = 500, .y = 312, .scale = 1}});
        ASSERT_NE(g, nullptr);
        holdAt(g, 500 + c.dx, 300);
        g->update(0);
        EXPECT_EQ(g->outcome().result == LevelResult::Died, c.dies) << c.dx;
        leave();
    }
}

TEST_F(Motion, ConveyorCarriesAndDropsOffHorizontally) {
    const struct {
        bool left;
        float angle;
        const char* walk;
    } cases[] = {{false, 90, "moveright"}, {true, 270, "moveleft"}};
    for (const auto& c : cases) {
        GameFunc* g = startWith(
            2, {kStart,
                {.kind = ObjectKind::Conveyor, .x = 500, .y = 312, .scale = 0.5f, .left = c.left}});
        ASSERT_NE(g, nullptr);
        // Kept for the whole case, because the belt's edges are needed again at the drop-off.
        vmq::Sprite* belt = g->state().conveyors.at(0);
        const vmq::Rect box = belt->getBoundingBox();
        // The drop-off checks below measure against the belt's ends and would mean nothing for an
        // empty box.
        ASSERT_GT(box.size.width, 0);
        // Only 5 points above the belt; the landing lifts the character to its standing height of
        // 9.
        holdAt(g, 500, box.maxY() + 5);
        g->update(0);
        EXPECT_TRUE(g->state().onConveyor);
        EXPECT_FALSE(g->state().flying);
        EXPECT_FLOAT_EQ(g->state().player->getRotation(), 0);
        EXPECT_FLOAT_EQ(g->state().player->getPosition().y, box.maxY() + 40 * 0.5f * 0.45f);
        EXPECT_FLOAT_EQ(g->state().player->getScaleX(), c.left ? -0.5f : 0.5f);
        EXPECT_TRUE(g->isScheduled(c.walk));
        EXPECT_FLOAT_EQ(g->state().flightSpeed, 250);
        const float x0 = g->state().player->getPosition().x;
        app.advance(1.0);
        EXPECT_NEAR(std::fabs(g->state().player->getPosition().x - x0), 45, 0.5f)
            << "45 points a second";
        ASSERT_TRUE(advanceUntil([&] { return g->state().flying; }, 60));
        EXPECT_FLOAT_EQ(g->state().launchAngle, c.angle);
        EXPECT_FLOAT_EQ(g->state().flightSpeed, 150);
        EXPECT_FALSE(g->isScheduled(c.walk));
        // The inset edge of the standing character (60 wide at scale 0.5: 15 to the box edge,
        // 10.5 inset) passes the belt's end at the drop-off, and not one step earlier.
        const float inset = 15 - 0.35f * 60 * 0.5f;
        // The first check places the trailing edge past the belt's end. The second takes back one
        // step of 0.45 and finds it still on the belt. The 1e-3 allows for float rounding. The
        // rightward case below mirrors this.
        if (c.left) {
            EXPECT_LT(g->state().jumpOriginX + inset, box.minX());
            EXPECT_GE(g->state().jumpOriginX + inset + 0.45f, box.minX() - 1e-3f);
        } else {
            EXPECT_GT(g->state().jumpOriginX - inset, box.maxX());
            EXPECT_LE(g->state().jumpOriginX - inset - 0.45f, box.maxX() + 1e-3f);
        }
        leave();
    }
}

// Contact from below hangs the character 9 points under the belt, turned by 180. The sign of its x
// scale is then the opposite of the one it has on top of the same belt.
TEST_F(Motion, UnderneathAConveyorHangsUpsideDown) {
    GameFunc* g =
        startWith(2, {kStart, {.kind = ObjectKind::Conveyor, .x = 500, .y = 312, .scale = 0.5f}});
    ASSERT_NE(g, nullptr);
    const vmq::Rect box = g->state().conveyors.at(0)->getBoundingBox();
    holdAt(g, 500, box.minY() - 5);
    g->update(0);
    EXPECT_FLOAT_EQ(g->state().player->getRotation(), 180);
    EXPECT_FLOAT_EQ(g->state().player->getPosition().y, box.minY() - 40 * 0.5f * 0.45f);
    EXPECT_FLOAT_EQ(g->state().player->getScaleX(), -0.5f) << "against a rightward belt underneath";
}

// Both directions start from rotation 0, so the angle can come only from the belt: 30 to the right
// or 360 - 30 = 330 to the left.
TEST_F(Motion, TapOnAConveyorAtRotationZeroLaunchesAt30Or330) {
    for (bool left : {false, true}) {
        GameFunc* g = startWith(
            2, {kStart,
                {.kind = ObjectKind::Conveyor, .x = 500, .y = 312, .scale = 0.5f, .left = left}});
        ASSERT_NE(g, nullptr);
        app.advance(3);
        const vmq::Rect box = g->state().conveyors.at(0)->getBoundingBox();
        holdAt(g, 500, box.maxY() + 5);
        g->update(0);
        ASSERT_TRUE(g->state().onConveyor);
        app.tap(kTapX, kTapY);
        EXPECT_FLOAT_EQ(g->state().launchAngle, left ? 330 : 30);
        EXPECT_FALSE(g->isScheduled(left ? "moveleft" : "moveright"));
        leave();
    }
}

// The character shrinks to nothing on its way to the centre, reappears at the exit point and grows
// back while it is already falling.
TEST_F(Motion, BlackHoleDrawsInAtItsPaceAndSpitsOutAtItsExit) {
    GameFunc* g = startWith(2, {kStart,
                                {.kind = ObjectKind::BlackHole, .x = 500, .y = 312, .scale = 1},
                                {.kind = ObjectKind::ExitPoint, .x = 800, .y = 512}});
    ASSERT_NE(g, nullptr);
    holdAt(g, 500 + 50, 300);  // 50 points from the centre: 0.4 s to be drawn in
    g->update(0);
    // Being drawn in still counts as flight; the character has not landed on anything.
    EXPECT_TRUE(g->state().flying);
    // At 125 points a second the 50 points take 0.4 s, so position and scale should both be at
    // their end now.
    app.advance(0.4);
    EXPECT_NEAR(g->state().player->getPosition().x, 500, 1.0f);
    EXPECT_NEAR(g->state().player->getScaleX(), 0, 0.02f);
    app.advance(0.3);
    EXPECT_FLOAT_EQ(g->state().player->getPosition().x, 800);
    // The exit placed at 512 stands at 500, and the new fall takes its origin from there.
    EXPECT_FLOAT_EQ(g->state().jumpOriginY, 500);
    EXPECT_FLOAT_EQ(g->state().player->getRotation(), 180);
    EXPECT_TRUE(g->isScheduled("freeFall"));
    // Long enough for the character to be back at its normal scale of 0.5 in both directions.
    app.advance(0.5);
    EXPECT_NEAR(g->state().player->getScaleX(), 0.5f, 1e-3f);
    EXPECT_NEAR(g->state().player->getScaleY(), 0.5f, 1e-3f);
}
