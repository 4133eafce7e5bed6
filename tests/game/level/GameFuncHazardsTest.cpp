// Things that act by themselves: conveyors, the TNT fuse with and without its rider, the
// timer's count, trap and bat zones, thrown objects, roses and rebound pads.

#include <gtest/gtest.h>

#include "core/SavedKeys.h"
#include "engine/director/Director.h"
#include "menus/startScene.h"
#include "tests/kit/level/LevelTestKit.h"

using namespace leveltest;

// Checks objects that act on a schedule or on contact. Some tests let the character drop out of a
// start window onto an object below it, so that the real fall and landing run. Others put it in
// place with holdAt and call update(0), which handles the contact without passing time. After that
// the clock is moved and positions, flags and scheduled callbacks are compared. Objects placed at
// a height of 312 end up at 300, so expected positions are 12 lower than the placed ones.
class LevelHazards : public LevelTest {};

TEST_F(LevelHazards, ConveyorWalksAndDropsOffHorizontally) {
    GameFunc* g =
        startWith(3, {{.kind = ObjectKind::StartWindow, .x = 300, .y = 412, .scale = 0.5f},
                      {.kind = ObjectKind::Conveyor, .x = 300, .y = 262, .scale = 1}});
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->state().conveyors.size(), 1u);
    ASSERT_TRUE(advanceUntil([&] { return g->state().onConveyor; }, 6));
    EXPECT_FALSE(g->state().flying);
    EXPECT_FLOAT_EQ(g->state().player->getRotation(), 0);
    EXPECT_TRUE(g->isScheduled("moveright"));
    const vmq::Rect belt = g->state().conveyors[0]->getBoundingBox();
    // The rider stands 40 × 0.5 × 0.45 = 9 points above the belt's top edge.
    EXPECT_NEAR(g->state().player->getPosition().y, belt.maxY() + 40 * 0.5f * 0.45f, 1e-3);
    // Taken after the landing, so that only the walk is measured.
    const float x0 = g->state().player->getPosition().x;
    app.advance(1.0);
    EXPECT_NEAR(g->state().player->getPosition().x - x0, 45, 1);  // 0.45 per 0.01 s
    // Nobody taps here: the rider walks on until the belt ends, and that alone puts it back into
    // flight.
    ASSERT_TRUE(advanceUntil([&] { return g->state().flying; }, 30));
    EXPECT_FALSE(g->isScheduled("moveright"));
    // 90 is horizontal to the right. The walk-off speed of 150 is lower than the 250 given by a
    // tap from a ring.
    EXPECT_FLOAT_EQ(g->state().launchAngle, 90);
    EXPECT_FLOAT_EQ(g->state().flightSpeed, 150);
}

// A rider on a belt does not turn, so its rotation of 0 would send it straight up. The launch
// leans 30 degrees towards the belt's direction instead, which for a leftward belt is 360 - 30 =
// 330.
TEST_F(LevelHazards, ConveyorRiderStandingStillLaunchesAt30Or330) {
    GameFunc* g = startWith(
        3, {{.kind = ObjectKind::StartWindow, .x = 300, .y = 412, .scale = 0.5f},
            {.kind = ObjectKind::Conveyor, .x = 300, .y = 262, .scale = 1, .left = true}});
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(advanceUntil([&] { return g->state().onConveyor; }, 6));
    EXPECT_LT(g->state().player->getScaleX(), 0);  // a leftward belt: facing left on top
    app.tap(kTapX, kTapY);
    EXPECT_FLOAT_EQ(g->state().launchAngle, 330);
}

TEST_F(LevelHazards, LitTntBlastsItsRiderOffAfterFourSeconds) {
    GameFunc* g = startWith(
        2, {kStart, {.kind = ObjectKind::Tnt, .x = 500, .y = 312, .scale = 1, .rotatetime = 40}});
    ASSERT_NE(g, nullptr);
    // 55 points above the middle of the TNT, close enough for the update below to land the
    // character on it.
    holdAt(g, 500, 300 + 55);
    g->update(0);
    // currentTnt is an index into the TNT list, and the same index selects the lit flag and the
    // face sprite.
    ASSERT_EQ(g->state().currentTnt, 0);
    EXPECT_EQ(g->state().tntLit[0], 1);
    EXPECT_FALSE(g->state().flying);
    EXPECT_FLOAT_EQ(g->state().flightSpeed, 250);
    // The fuse is bracketed: still riding 3.9 s after the landing, blasted off no later than 4.1
    // s.
    app.advance(3.9);
    EXPECT_FALSE(g->state().flying);
    EXPECT_FLOAT_EQ(g->state().tnts[0]->getPosition().x, 500);
    ASSERT_TRUE(advanceUntil([&] { return g->state().flying; }, 0.2));
    const float rotation = g->state().player->getRotation();
    EXPECT_FLOAT_EQ(g->state().launchAngle, rotation) << "blasted the way it faces";
    // The blast replaces the 250 that the landing had set.
    EXPECT_FLOAT_EQ(g->state().flightSpeed, 450);
    EXPECT_FALSE(g->isScheduled("rotatewiteCircle"));
    // The TNT and its face are moved off the map together, while their places in the lists remain.
    EXPECT_EQ(g->state().tnts[0]->getPosition(), vmq::Vec2(-450, -450));
    EXPECT_EQ(g->state().tntFaces[0]->getPosition(), vmq::Vec2(-450, -450));
    EXPECT_EQ(g->outcome().result, LevelResult::Playing);
    EXPECT_EQ(g->state().tnts.size(), 1u) << "an exploded TNT stays in its list";
    app.advance(0.25);
    EXPECT_TRUE(g->isScheduled("playerjump")) << "the flight starts 0.1 s after the blast";
}

// Window, TNT and ring stand in one column, so a rider that lets go at the bottom of the TNT falls
// onto the ring. The blast must then change neither its speed nor its ride.
TEST_F(LevelHazards, TntWhoseRiderLeftExplodesWithoutMovingAnyone) {
    GameFunc* g = startWith(
        3, {{.kind = ObjectKind::StartWindow, .x = 300, .y = 412, .scale = 0.5f},
            {.kind = ObjectKind::Tnt, .x = 300, .y = 262, .scale = 1, .rotatetime = 4},
            {.kind = ObjectKind::NormalRing, .x = 300, .y = 100, .scale = 1, .rotatetime = 4}});
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(advanceUntil([&] { return !g->state().flying; }, 6));
    // Wait until the rider hangs below the TNT, then drop off towards the ring under it.
    ASSERT_TRUE(advanceUntil([&] { return g->state().player->getRotation() >= 175; }, 3));
    app.tap(kTapX, kTapY);
    // Letting go does not clear the index at once. It becomes -1 when the jump starts, which is
    // what tells the later blast that nobody is aboard.
    EXPECT_EQ(g->state().currentTnt, 0);  // until the jump starts
    ASSERT_TRUE(advanceUntil([&] { return g->state().currentTnt == -1; }, 0.2));
    // By the blast the rider rides the ring below; the TNT moves nobody.
    ASSERT_TRUE(advanceUntil([&] { return g->state().tnts[0]->getPosition().x == -450; }, 4.5));
    // 450 is the blast's launch speed, so any other value shows that the rider was left alone.
    EXPECT_NE(g->state().flightSpeed, 450);
    EXPECT_FALSE(g->state().flying);
    EXPECT_TRUE(g->isScheduled("rotatewiteCircle"));
}

// The falling character crosses the zone, which releases the trap high above it, and then lands on
// the TNT. The very long turning time keeps it almost still on top, right in the trap's path.
TEST_F(LevelHazards, TntDoesNotBlastARiderKilledOnIt) {
    GameFunc* g = startWith(
        3, {{.kind = ObjectKind::StartWindow, .x = 300, .y = 412, .scale = 0.5f},
            {.kind = ObjectKind::AirTrap, .x = 300, .y = 580, .scale = 0.5f},
            {.kind = ObjectKind::AirTrapZone, .x = 300, .y = 372, .tw = 100, .th = 10},
            {.kind = ObjectKind::Tnt, .x = 300, .y = 262, .scale = 1, .rotatetime = 1000}});
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(advanceUntil([&] { return g->outcome().result != LevelResult::Playing; }, 8));
    ASSERT_EQ(g->outcome().cause, DeathCause::Trap);
    ASSERT_EQ(g->state().tntLit[0], 1);  // it died riding the lit TNT
    // Remembered so that the end of the test can show that the blast did not move the dead
    // character.
    const vmq::Vec2 body = g->state().player->getPosition();
    // Longer than the fuse of about 4 s, so the TNT goes off within this step.
    app.advance(4.5);
    EXPECT_EQ(g->state().tnts[0]->getPosition(), vmq::Vec2(-450, -450));  // the TNT went off
    EXPECT_FALSE(g->isScheduled("playerjump"));
    EXPECT_EQ(g->state().player->getPosition(), body);
}

// onTimer is true while the next tap would start the count, not for as long as the character
// rides. It goes false with the first tap and comes back when the count ends under a rider that is
// still there.
TEST_F(LevelHazards, TimerCountsDownAndComesBackForItsRider) {
    GameFunc* g =
        startWith(2, {kStart, {.kind = ObjectKind::Timer, .x = 500, .y = 312, .scale = 1}});
    ASSERT_NE(g, nullptr);
    // Lets the start panel and the character's way out of the window pass before taps are used.
    app.advance(3);
    holdAt(g, 500, 300 + 55);
    g->update(0);
    ASSERT_TRUE(g->state().onTimer);
    EXPECT_EQ(g->state().currentTimer, 0);
    // 3.6 degrees per 0.01 s is 360 degrees a second.
    EXPECT_FLOAT_EQ(g->state().rideStep, 3.6f) << "one turn per second before the start";
    EXPECT_FLOAT_EQ(g->state().flightSpeed, 250);
    app.tap(kTapX, kTapY);
    EXPECT_FALSE(g->state().flying) << "the first tap starts the timer, it does not launch";
    EXPECT_FALSE(g->state().onTimer);
    EXPECT_EQ(g->state().timerStarted[0], 1);
    // While the count runs the ride slows to 0.2 degrees per 0.01 s, or 20 degrees a second.
    EXPECT_FLOAT_EQ(g->state().rideStep, 0.2f);
    // Together with the next step this places the end of the count between 2.95 and 3.05 s after
    // the tap.
    app.advance(2.95);
    EXPECT_EQ(g->state().timerStarted[0], 1);
    app.advance(0.1);
    EXPECT_EQ(g->state().timerStarted[0], 0);
    EXPECT_TRUE(g->state().onTimer);
    EXPECT_FLOAT_EQ(g->state().rideStep, 3.6f);
    app.tap(kTapX, kTapY);
    EXPECT_FALSE(g->state().flying) << "a rider still on it must start it again";
    app.tap(kTapX, kTapY);
    EXPECT_TRUE(g->state().flying);
}

// Landing on a timer whose count is already running must not ask for another starting tap, so the
// single tap at the end launches.
TEST_F(LevelHazards, StartedTimerRidesSlowAndTheNextTapLaunches) {
    GameFunc* g =
        startWith(3, {{.kind = ObjectKind::StartWindow, .x = 300, .y = 412, .scale = 0.5f},
                      {.kind = ObjectKind::Timer, .x = 300, .y = 262, .scale = 1}});
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(advanceUntil([&] { return !g->state().flying; }, 6));
    app.tap(kTapX, kTapY);
    // Ends the ride and puts the character back in flight without a tap, which leaves the count
    // running.
    g->stopaction();
    g->takeOff(g->state().player->getPosition(), 0);
    g->state().player->setPosition(300, 300);  // lands again while the count runs
    g->update(0);
    EXPECT_FALSE(g->state().onTimer);
    EXPECT_NEAR(g->state().rideStep, 0.2f, 1e-5);
    app.tap(kTapX, kTapY);
    EXPECT_TRUE(g->state().flying);
}

TEST_F(LevelHazards, TrapZoneFiresOnceAndTheTrapFallsAtFallSpeed) {
    GameFunc* g =
        startWith(2, {kStart,
                      {.kind = ObjectKind::AirTrap, .x = 700, .y = 512, .scale = 1},
                      {.kind = ObjectKind::AirTrapZone, .x = 300, .y = 312, .tw = 100, .th = 100}});
    ASSERT_NE(g, nullptr);
    holdAt(g, 300, 300);
    g->update(0);
    // A zone that has fired is moved off the map and its width set to 0, so the character cannot
    // set it off again.
    EXPECT_FLOAT_EQ(g->state().airTrapZones[0].origin.x, -250);
    EXPECT_FLOAT_EQ(g->state().airTrapZones[0].size.width, 0);
    app.advance(0.5);
    // Half a second at 600 points a second is 300 points, from 500 down to 200.
    EXPECT_NEAR(g->state().airTraps.at(0)->getPosition().y, 500 - 300, 2.0f)
        << "600 points a second";
    EXPECT_FLOAT_EQ(g->state().airTraps.at(0)->getPosition().x, 700);
    ASSERT_TRUE(advanceUntil([&] { return g->state().airTraps.empty(); }, 2))
        << "removed once at y ≤ 0";
    // The trap came down at x = 700 while the character stood at 300, so the level goes on.
    EXPECT_EQ(g->outcome().result, LevelResult::Playing);
}

// The character falls through the zone and lands on the ring below, in the same column as the
// trap. The trap follows from above and hits it there.
TEST_F(LevelHazards, TrapDroppedOverTheRiderKillsIt) {
    GameFunc* g = startWith(
        3, {{.kind = ObjectKind::StartWindow, .x = 300, .y = 412, .scale = 0.5f},
            {.kind = ObjectKind::AirTrap, .x = 300, .y = 580, .scale = 0.5f},
            {.kind = ObjectKind::AirTrapZone, .x = 300, .y = 352, .tw = 100, .th = 20},
            {.kind = ObjectKind::NormalRing, .x = 300, .y = 200, .scale = 1, .rotatetime = 4}});
    ASSERT_NE(g, nullptr);
    // The zone's jump to x = -250 is the sign that it has fired.
    ASSERT_TRUE(advanceUntil([&] { return g->state().airTrapZones[0].origin.x == -250; }, 6));
    // The fall is added to what the trap was already running, so there is more than one action.
    EXPECT_GT(g->state().airTraps[0]->getNumberOfRunningActions(), 1);
    ASSERT_TRUE(advanceUntil([&] { return g->outcome().result != LevelResult::Playing; }, 3));
    EXPECT_EQ(g->outcome().cause, DeathCause::Trap);
    EXPECT_TRUE(g->state().trapKilled);
    // The kill stops the trap check, so the same death cannot be handled again on a later frame.
    EXPECT_FALSE(g->isScheduled("checktrap"));
    EXPECT_EQ(g->state().airTrapZoneCount, 0);
}

TEST_F(LevelHazards, EachZoneDropsItsOwnTrapAlsoAfterAnEarlierOneHasGone) {
    GameFunc* g =
        startWith(2, {kStart,
                      {.kind = ObjectKind::AirTrap, .x = 200, .y = 512, .scale = 1},
                      {.kind = ObjectKind::AirTrap, .x = 800, .y = 512, .scale = 1},
                      {.kind = ObjectKind::AirTrapZone, .x = 200, .y = 212, .tw = 60, .th = 60},
                      {.kind = ObjectKind::AirTrapZone, .x = 800, .y = 212, .tw = 60, .th = 60}});
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->state().airTraps.size(), 2u);
    // Held as a pointer because the list shrinks: once the first trap is gone, this one moves from
    // index 1 to index 0 while its zone is still the second.
    vmq::Sprite* second = g->state().airTraps[1];
    holdAt(g, 200, 200);
    g->update(0);
    holdAt(g, 500, 400);  // out of the way while the first trap falls off the map
    ASSERT_TRUE(advanceUntil([&] { return g->state().airTraps.size() == 1; }, 2));
    holdAt(g, 800, 200);
    g->update(0);
    // At 600 points a second the trap falls about 120 points in this time; the check asks for half
    // of that.
    app.advance(0.2);
    EXPECT_LT(second->getPosition().y, 500 - 60) << "the second zone drops the second trap";
}

TEST_F(LevelHazards, TwoTrapsAtOnceKillOnce) {
    GameFunc* g = startWith(2, {kStart,
                                {.kind = ObjectKind::AirTrap, .x = 300, .y = 312, .scale = 1},
                                {.kind = ObjectKind::SpikedTrap, .x = 300, .y = 312, .scale = 1}});
    ASSERT_NE(g, nullptr);
    holdAt(g, 300, 300);
    // A frame rather than update(0), so the scheduled trap check runs. Both traps overlap the
    // character in that one frame.
    app.frames(1);
    EXPECT_EQ(g->outcome().cause, DeathCause::Trap);
    EXPECT_TRUE(g->state().trapKilled);
    EXPECT_FALSE(g->isScheduled("checktrap"));
    // Compares with the current setting, so the check holds with effects on or off: a sound is
    // heard exactly when they are on.
    EXPECT_EQ(app.audio().countOf(vmq::AudioOp::PlayEffect) > 0, startScene::EffectOn);
}

TEST_F(LevelHazards, BatZoneSendsTheBatLeftAtHalfFallSpeedAndItStays) {
    GameFunc* g =
        startWith(2, {kStart,
                      {.kind = ObjectKind::Bat, .x = 610, .y = 512, .scale = 1},
                      {.kind = ObjectKind::BatZone, .x = 300, .y = 312, .tw = 100, .th = 100}});
    ASSERT_NE(g, nullptr);
    holdAt(g, 300, 300);
    g->update(0);
    app.advance(1.0);
    // 300 points in one second, to the left.
    EXPECT_NEAR(g->state().bats.at(0)->getPosition().x, 610 - 300, 2.0f);
    // The way from 610 to -10 is 620 points and takes about 2.07 s, so after 3 s in all the bat
    // has arrived and stands still.
    app.advance(2.0);
    ASSERT_EQ(g->state().bats.size(), 1u) << "a bat keeps its height and stays in its list";
    EXPECT_FLOAT_EQ(g->state().bats[0]->getPosition().x, -10);
}

TEST_F(LevelHazards, ThrownObjectsFallOrRiseOnTheirTimetable) {
    // Thrown from 290: a falling object takes 290 / 400 s down to −50 (340 points), a balloon
    // rises at 400 points a second up to the map's top + 50.
    const struct {
        ObjectKind kind;
        // The expected change of height in half a second. The falling object covers 340 points in
        // 0.725 s, which gives about -234.5; the balloon gives 400 × 0.5 = 200.
        float dy;
    } cases[] = {{ObjectKind::FlowerWindow, -340.0f / (290.0f / 400) * 0.5f},
                 {ObjectKind::BalloonWindow, 200}};
    for (const auto& c : cases) {
        GameFunc* g = startWith(46, {kStart, {.kind = c.kind, .x = 300, .y = 300, .scale = 1}});
        ASSERT_NE(g, nullptr);
        // Keeps the character away from x = 300, where the objects are thrown.
        holdAt(g, 900, 550);
        ASSERT_TRUE(advanceUntil([&] { return !g->state().thrownThings.empty(); }, 1));
        // A copy of the position at first sight. The object may already have moved a little by
        // then, hence the wide tolerance on the height.
        const vmq::Vec2 from = g->state().thrownThings[0]->getPosition();
        EXPECT_FLOAT_EQ(from.x, 300);
        EXPECT_NEAR(from.y, 290, 7) << "10 below the window, moving from there";
        app.advance(0.5);
        EXPECT_NEAR(g->state().thrownThings[0]->getPosition().y - from.y, c.dy, 3)
            << typeNumber(c.kind);
        leave();
    }
}

TEST_F(LevelHazards, RosePickedUpIsOwnedAtOnce) {
    // A stock of 7 shows that a rose is added to what the player owns: 7 + 1 = 8.
    store.setInteger(savedkey::kMeigui, 7);
    GameFunc* g = startWith(2, {kStart,
                                {.kind = ObjectKind::Rose, .x = 300, .y = 312, .scale = 1},
                                {.kind = ObjectKind::Rose, .x = 700, .y = 312, .scale = 1}});
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(GameFunc::rosenum, 2);
    // Cleared so that only the pick-up can set it again.
    startScene::refreshMG = false;
    holdAt(g, 300, 300);
    app.frames(1);
    EXPECT_EQ(GameFunc::getrose, 1);
    EXPECT_EQ(store.getInteger(savedkey::kMeigui, 0), 8);
    EXPECT_TRUE(startScene::refreshMG);
    EXPECT_EQ(g->state().roses.size(), 1u);
    // The character is still in the same place, so these frames would count the rose again if it
    // had stayed in the list.
    app.frames(3);
    EXPECT_EQ(GameFunc::getrose, 1) << "a rose is picked up once";
}

TEST_F(LevelHazards, ReboundSendsTheCharacterBack) {
    GameFunc* g =
        startWith(3, {{.kind = ObjectKind::StartWindow, .x = 300, .y = 412, .scale = 0.5f},
                      {.kind = ObjectKind::ReboundPad, .x = 300, .y = 262, .scale = 1}});
    ASSERT_NE(g, nullptr);
    // The drop out of the window runs as freeFall, so playerjump appears only once the pad has
    // thrown the character back.
    ASSERT_TRUE(advanceUntil([&] { return g->isScheduled("playerjump"); }, 6));
    // Falling straight onto the pad from above bounces straight up at full speed.
    EXPECT_NEAR(g->state().launchAngle, 0, 1e-3);
    EXPECT_FLOAT_EQ(g->state().flightSpeed, 1000);
    EXPECT_TRUE(g->state().flying);
}
