#include <gtest/gtest.h>

#include "LevelTestKit.h"
#include "engine/director/Director.h"

using namespace leveltest;

namespace {
constexpr float kTapX = 270, kTapY = 150;
}

class LevelHazards : public LevelTest {};

TEST_F(LevelHazards, ConveyorWalksAndDropsOffHorizontally) {
    GameFunc* g = startWith(3, {{.type = 25, .x = 300, .y = 412, .scale = 0.5f},
                                {.type = 11, .x = 300, .y = 262, .scale = 1}});
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->conveyors.size(), 1u);
    ASSERT_TRUE(advanceUntil([&] { return g->onConveyor; }, 6));
    EXPECT_FALSE(g->flying);
    EXPECT_FLOAT_EQ(g->player->getRotation(), 0);
    EXPECT_TRUE(g->isScheduled("moveright"));
    const vmq::Rect belt = g->conveyors[0]->getBoundingBox();
    EXPECT_NEAR(g->player->getPosition().y, belt.maxY() + 40 * 0.5f * 0.45f, 1e-3);
    const float x0 = g->player->getPosition().x;
    app.advance(1.0);
    EXPECT_NEAR(g->player->getPosition().x - x0, 45, 1);  // 0.45 per 0.01 s
    ASSERT_TRUE(advanceUntil([&] { return g->flying; }, 30));
    EXPECT_FALSE(g->isScheduled("moveright"));
    EXPECT_FLOAT_EQ(g->launchAngle, 90);
    EXPECT_FLOAT_EQ(g->flightSpeed, 150);
}

TEST_F(LevelHazards, ConveyorRiderStandingStillLaunchesAt30Or330) {
    GameFunc* g = startWith(3, {{.type = 25, .x = 300, .y = 412, .scale = 0.5f},
                                {.type = 11, .x = 300, .y = 262, .scale = 1, .left = true}});
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(advanceUntil([&] { return g->onConveyor; }, 6));
    EXPECT_LT(g->player->getScaleX(), 0);  // a leftward belt: facing left on top
    app.tap(kTapX, kTapY);
    EXPECT_FLOAT_EQ(g->launchAngle, 330);
}

TEST_F(LevelHazards, TntBlastsItsRiderAfterFourSeconds) {
    GameFunc* g = startWith(3, {{.type = 25, .x = 300, .y = 412, .scale = 0.5f},
                                {.type = 8, .x = 300, .y = 262, .scale = 1, .rotatetime = 4}});
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(advanceUntil([&] { return !g->flying; }, 6));
    EXPECT_EQ(g->currentTnt, 0);
    EXPECT_EQ(g->tntLit[0], 1);
    app.advance(3.9);
    EXPECT_FALSE(g->flying);
    ASSERT_TRUE(advanceUntil([&] { return g->flying; }, 0.3));
    EXPECT_FLOAT_EQ(g->flightSpeed, 450);
    EXPECT_EQ(g->tnts[0]->getPosition(), vmq::Vec2(-450, -450));
    EXPECT_EQ(g->tntFaces[0]->getPosition(), vmq::Vec2(-450, -450));
    EXPECT_EQ(g->outcome().result, LevelResult::Playing);
}

TEST_F(LevelHazards, TntLeftEarlyExplodesWithoutItsRider) {
    GameFunc* g = startWith(3, {{.type = 25, .x = 300, .y = 412, .scale = 0.5f},
                                {.type = 8, .x = 300, .y = 262, .scale = 1, .rotatetime = 4},
                                {.type = 0, .x = 300, .y = 100, .scale = 1, .rotatetime = 4}});
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(advanceUntil([&] { return !g->flying; }, 6));
    // Wait until the rider hangs below the TNT, then drop off towards the ring under it.
    ASSERT_TRUE(advanceUntil([&] { return g->player->getRotation() >= 175; }, 3));
    app.tap(kTapX, kTapY);
    EXPECT_EQ(g->currentTnt, 0);  // until the jump starts
    ASSERT_TRUE(advanceUntil([&] { return g->currentTnt == -1; }, 0.2));
    ASSERT_TRUE(advanceUntil([&] { return g->tnts[0]->getPosition().x == -450; }, 4.5));
    EXPECT_NE(g->flightSpeed, 450);
}

TEST_F(LevelHazards, TimerCountsDownAndResetsUnderItsRider) {
    GameFunc* g = startWith(3, {{.type = 25, .x = 300, .y = 412, .scale = 0.5f},
                                {.type = 4, .x = 300, .y = 262, .scale = 1}});
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(advanceUntil([&] { return !g->flying; }, 6));
    EXPECT_TRUE(g->onTimer);
    EXPECT_NEAR(g->rideStep, 3.6f, 1e-5);
    EXPECT_EQ(g->currentTimer, 0);
    app.tap(kTapX, kTapY);  // starts the timer, does not launch
    EXPECT_FALSE(g->flying);
    EXPECT_FALSE(g->onTimer);
    EXPECT_EQ(g->timerStarted[0], 1);
    EXPECT_FLOAT_EQ(g->rideStep, 0.2f);
    app.advance(2.9);
    EXPECT_EQ(g->timerStarted[0], 1);
    app.advance(0.2);
    EXPECT_EQ(g->timerStarted[0], 0);
    EXPECT_TRUE(g->onTimer);
    EXPECT_FLOAT_EQ(g->rideStep, 3.6f);
}

TEST_F(LevelHazards, StartedTimerRidesSlowAndTheNextTapLaunches) {
    GameFunc* g = startWith(3, {{.type = 25, .x = 300, .y = 412, .scale = 0.5f},
                                {.type = 4, .x = 300, .y = 262, .scale = 1}});
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(advanceUntil([&] { return !g->flying; }, 6));
    app.tap(kTapX, kTapY);
    g->stopaction();
    g->flying = true;
    g->player->setPosition(300, 300);  // lands again while the count runs
    g->update(0);
    EXPECT_FALSE(g->onTimer);
    EXPECT_NEAR(g->rideStep, 0.2f, 1e-5);
    app.tap(kTapX, kTapY);
    EXPECT_TRUE(g->flying);
}

TEST_F(LevelHazards, TrapZoneFiresOnceAndTheTrapKills) {
    GameFunc* g = startWith(3, {{.type = 25, .x = 300, .y = 412, .scale = 0.5f},
                                {.type = 13, .x = 300, .y = 580, .scale = 0.5f},
                                {.type = 27, .x = 300, .y = 352, .tw = 100, .th = 20},
                                {.type = 0, .x = 300, .y = 200, .scale = 1, .rotatetime = 4}});
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(advanceUntil([&] { return g->airTrapZones[0].origin.x == -250; }, 6));
    EXPECT_GT(g->airTraps[0]->getNumberOfRunningActions(), 1);
    ASSERT_TRUE(advanceUntil([&] { return g->outcome().result != LevelResult::Playing; }, 3));
    EXPECT_EQ(g->outcome().cause, DeathCause::Trap);
    EXPECT_TRUE(g->trapKilled);
    EXPECT_FALSE(g->isScheduled("checktrap"));
    EXPECT_EQ(g->airTrapZoneCount, 0);
}

TEST_F(LevelHazards, ReboundSendsTheCharacterBack) {
    GameFunc* g = startWith(3, {{.type = 25, .x = 300, .y = 412, .scale = 0.5f},
                                {.type = 5, .x = 300, .y = 262, .scale = 1}});
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(advanceUntil([&] { return g->isScheduled("playerjump"); }, 6));
    // Falling straight onto the pad from above bounces straight up at full speed.
    EXPECT_NEAR(g->launchAngle, 0, 1e-3);
    EXPECT_FLOAT_EQ(g->flightSpeed, 1000);
    EXPECT_TRUE(g->flying);
}

TEST_F(LevelHazards, TntDoesNotBlastARiderKilledOnIt) {
    GameFunc* g = startWith(3, {{.type = 25, .x = 300, .y = 412, .scale = 0.5f},
                                {.type = 13, .x = 300, .y = 580, .scale = 0.5f},
                                {.type = 27, .x = 300, .y = 372, .tw = 100, .th = 10},
                                {.type = 8, .x = 300, .y = 262, .scale = 1, .rotatetime = 1000}});
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(advanceUntil([&] { return g->outcome().result != LevelResult::Playing; }, 8));
    ASSERT_EQ(g->outcome().cause, DeathCause::Trap);
    ASSERT_EQ(g->tntLit[0], 1);  // it died riding the lit TNT
    const vmq::Vec2 body = g->player->getPosition();
    app.advance(4.5);
    EXPECT_EQ(g->tnts[0]->getPosition(), vmq::Vec2(-450, -450));  // the TNT went off
    EXPECT_FALSE(g->isScheduled("playerjump"));
    EXPECT_EQ(g->player->getPosition(), body);
}
