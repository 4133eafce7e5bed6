/*
 * Runs whole levels through the test app and checks the path from landing to ride, launch, flight
 * and outcome. Some tests let simulated time pass and tap the screen; others place the character
 * by hand and call update(0) to judge that spot at once. Tests on level 2 use the fixture map,
 * while those that need a particular object build a small level 3 with startWith(). Looped tests
 * pop each level before starting the next.
 */
#include <gtest/gtest.h>

#include "core/SavedKeys.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "tests/kit/level/LevelTestKit.h"

using namespace leveltest;

class LevelPlay : public LevelTest {
  protected:
    // Starts the fixture level 2 and waits for the first landing.
    GameFunc* landed() {
        GameFunc* g = start(2);
        // The limit of 6 turns a character that fails to land into a null result, so callers
        // assert on it first.
        if (!g || !advanceUntil([&] { return !g->state().flying; }, 6)) return nullptr;
        return g;
    }
};

TEST_F(LevelPlay, TapLaunchesInTheSameFrame) {
    GameFunc* g = landed();
    ASSERT_NE(g, nullptr);
    app.tap(kTapX, kTapY);
    // No time is advanced between the tap and these checks, so the launch has to happen inside the
    // tap: the ride's schedule is gone and the angle comes from the character's rotation.
    EXPECT_TRUE(g->state().flying);
    EXPECT_FALSE(g->isScheduled("rotatewiteCircle"));
    EXPECT_FLOAT_EQ(g->state().launchAngle, GameFunc::floatmod(g->state().player->getRotation()));
}

TEST_F(LevelPlay, TapInTheAirDoesNothing) {
    GameFunc* g = landed();
    ASSERT_NE(g, nullptr);
    app.tap(kTapX, kTapY);
    app.advance(0.3);
    const float angle = g->state().launchAngle;
    const float ox = g->state().jumpOriginX;
    app.tap(kTapX, kTapY);
    EXPECT_FLOAT_EQ(g->state().launchAngle, angle);
    EXPECT_FLOAT_EQ(g->state().jumpOriginX, ox);
}

TEST_F(LevelPlay, LaunchTowardsTheGoalWinsWithAllRoses) {
    GameFunc* g = landed();
    ASSERT_NE(g, nullptr);
    // Ride round to face right, then jump across to the goal window.
    ASSERT_TRUE(advanceUntil([&] { return g->state().player->getRotation() >= 85; }, 5));
    app.tap(kTapX, kTapY);
    ASSERT_TRUE(advanceUntil([&] { return g->outcome().result != LevelResult::Playing; }, 3));
    EXPECT_EQ(g->outcome().result, LevelResult::Won);
    EXPECT_FALSE(g->state().player->isVisible());
    // Level 2 has its digit at index 1: '0' for level 1, '3' here, then 48 more zeros, 50
    // characters in all.
    EXPECT_EQ(store.getString(savedkey::kStarnum, ""), "03" + std::string(48, '0'));
}

TEST_F(LevelPlay, WorseRunKeepsEarlierStars) {
    store.setString(savedkey::kStarnum, "030");  // also a short record, repaired on write
    GameFunc* g = start(2);
    ASSERT_NE(g, nullptr);
    // getrose is static, so it is set through the class; 0 makes this run worse than the 3 stars
    // already stored.
    GameFunc::getrose = 0;
    // Running movement is stopped before the character is placed, so the spot holds; update(0)
    // then decides the outcome with no time passing.
    g->stopaction();
    g->state().player->setPosition(g->state().targetWindow->getPosition());
    g->update(0);
    EXPECT_EQ(g->outcome().result, LevelResult::Won);
    EXPECT_EQ(store.getString(savedkey::kStarnum, ""), "03" + std::string(48, '0'));
}

TEST_F(LevelPlay, ExtremeArrivalChainsALevelAndCountsTheRun) {
    store.setBool(savedkey::kMaximum, true);
    store.setInteger(savedkey::kMaximumDanqianguoguanshu, 4);
    app.run(vmq::Scene::create());  // the title, which an extreme run chains its levels over
    GameFunc* g = start(2);
    ASSERT_NE(g, nullptr);
    g->stopaction();
    g->state().player->setPosition(g->state().targetWindow->getPosition());
    g->update(0);
    EXPECT_EQ(g->outcome().result, LevelResult::Won);
    // 2.4 s falls just short of the 2.5 s total and the next 0.2 s passes it, which pins the
    // change of level between the two.
    app.advance(2.4);
    EXPECT_EQ(running(), g);  // 1.2 s of the target, 1.3 s of waiting
    app.advance(0.2);
    GameFunc* next = running();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, g);
    EXPECT_GE(next->state().stage, 1);
    EXPECT_LE(next->state().stage, 48);
    EXPECT_EQ(store.getInteger(savedkey::kMaximumDanqianguoguanshu, 0), 5);
    // The default comes back because an extreme win leaves the star record unwritten; it raises
    // the run count from 4 to 5 instead.
    EXPECT_EQ(store.getString(savedkey::kStarnum, "none"), "none");
}

TEST_F(LevelPlay, OutOfMapThresholds) {
    // The pairs straddle limits that themselves count as out: y -50, x -50 and x 1130. At y -49
    // the level goes on, at -50 it ends in a fall.
    const struct {
        float x, y;
        bool dies;
        DeathCause cause;
    } cases[] = {
        {500, -49, false, DeathCause::None},  {500, -50, true, DeathCause::Fall},
        {-49, 300, false, DeathCause::None},  {-50, 300, true, DeathCause::Side},
        {1129, 300, false, DeathCause::None}, {1130, 300, true, DeathCause::Side},
        {500, 5000, false, DeathCause::None},  // no ceiling
    };
    for (const auto& c : cases) {
        GameFunc* g = start(2);
        ASSERT_NE(g, nullptr);
        g->stopaction();
        g->state().player->setPosition(c.x, c.y);
        g->update(0);
        EXPECT_EQ(g->outcome().result == LevelResult::Died, c.dies) << c.x << "," << c.y;
        EXPECT_EQ(g->outcome().cause, c.cause) << c.x << "," << c.y;
        vmq::Director::instance().popScene();
        app.advance(1.0 / 60);
    }
}

TEST_F(LevelPlay, FixedRingLaunchesAtItsExactAngleAndSpeed) {
    const struct {
        int angle;
        float speed;
    } cases[] = {{180, 450}, {130, 720}, {30, 1000}, {355, 1000}};
    for (const auto& c : cases) {
        GameFunc* g = startWith(
            3, {{.kind = ObjectKind::StartWindow, .x = 300, .y = 412, .scale = 0.5f},
                {.kind = ObjectKind::FixedRing, .x = 300, .y = 262, .scale = 1, .angle = c.angle}});
        ASSERT_NE(g, nullptr);
        // A fixed ring keeps `flying` true while it turns the character, so the landing is read
        // from this schedule and the launch from "playerjump".
        ASSERT_TRUE(advanceUntil([&] { return g->isScheduled("rotatewiteCircle"); }, 6));
        EXPECT_FLOAT_EQ(g->state().flightSpeed, c.speed) << c.angle;
        EXPECT_TRUE(g->state().flying);
        ASSERT_TRUE(advanceUntil([&] { return g->isScheduled("playerjump"); }, 2)) << c.angle;
        EXPECT_FLOAT_EQ(g->state().launchAngle, static_cast<float>(c.angle));
        vmq::Director::instance().popScene();
        app.advance(1.0 / 60);
    }
}

TEST_F(LevelPlay, GearKillsAndWindowsKillWithTheirCause) {
    const struct {
        ObjectKind kind;
        DeathCause cause;
    } cases[] = {{ObjectKind::Gear, DeathCause::Gear},
                 {ObjectKind::ManWindow, DeathCause::Window},
                 {ObjectKind::DogWindow, DeathCause::Dog}};
    for (const auto& c : cases) {
        // The start window is 150 above the object at the same x, so the character drops straight
        // onto it without a tap.
        GameFunc* g =
            startWith(3, {{.kind = ObjectKind::StartWindow, .x = 300, .y = 412, .scale = 0.5f},
                          {.kind = c.kind, .x = 300, .y = 262, .scale = 1}});
        ASSERT_NE(g, nullptr);
        ASSERT_TRUE(advanceUntil([&] { return g->outcome().result != LevelResult::Playing; }, 6));
        EXPECT_EQ(g->outcome().cause, c.cause);
        vmq::Director::instance().popScene();
        app.advance(1.0 / 60);
    }
}

TEST_F(LevelPlay, BlackHoleSwallowsAndSpitsOutAtItsExit) {
    GameFunc* g = startWith(
        3, {{.kind = ObjectKind::StartWindow, .x = 300, .y = 412, .scale = 0.5f},
            {.kind = ObjectKind::BlackHole, .x = 300, .y = 262, .scale = 1},
            {.kind = ObjectKind::ExitPoint, .x = 700, .y = 512},
            {.kind = ObjectKind::NormalRing, .x = 700, .y = 312, .scale = 1, .rotatetime = 4}});
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(advanceUntil([&] { return g->state().player->getScaleY() < 0.1f; }, 6));
    ASSERT_TRUE(advanceUntil([&] { return g->state().player->getPosition().x == 700; }, 3));
    // The exit's y of 512 reads 500 because objects of levels up to 45 are lowered by 12, and
    // level 3 is among them.
    EXPECT_FLOAT_EQ(g->state().jumpOriginY, 500);
    ASSERT_TRUE(advanceUntil([&] { return !g->state().flying; }, 3));
    EXPECT_FLOAT_EQ(g->state().player->getScaleY(), 0.5f);
    EXPECT_EQ(g->outcome().result, LevelResult::Playing);
}
