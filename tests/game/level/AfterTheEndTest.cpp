// Once a level is decided (reached or lost), nothing can end it a second time: the trap check
// goes on picking up roses, but a trap, bat or thrown object no longer kills.

#include <gtest/gtest.h>

#include "core/SavedKeys.h"
#include "overlays/GameOver.h"
#include "tests/kit/level/LevelTestKit.h"

using namespace leveltest;

class AfterTheEnd : public LevelTest {};

TEST_F(AfterTheEnd, TrapAtTheGoalDoesNotKillTheArrivedCharacter) {
    GameOver::overSide = false;
    GameFunc* g = startWith(2, {kStart,
                                {.kind = ObjectKind::GoalWindow, .x = 900, .y = 312, .scale = 1},
                                {.kind = ObjectKind::AirTrap, .x = 900, .y = 312, .scale = 1},
                                {.kind = ObjectKind::Rose, .x = 900, .y = 312, .scale = 1}});
    ASSERT_NE(g, nullptr);
    holdAt(g, 900, 300);
    g->update(0);
    ASSERT_EQ(g->outcome().result, LevelResult::Won);
    app.advance(1.0);
    EXPECT_FALSE(g->state().trapKilled);
    EXPECT_FALSE(GameOver::overSide) << "no game-over panel over a reached level";
    EXPECT_EQ(GameFunc::getrose, 1) << "roses are still picked up after the end";
}

TEST_F(AfterTheEnd, ThrownObjectDoesNotKillAGearVictimASecondTime) {
    GameOver::overSide = false;
    GameFunc* g = startWith(2, {kStart,
                                {.kind = ObjectKind::Gear, .x = 300, .y = 312, .scale = 1},
                                {.kind = ObjectKind::AirTrap, .x = 300, .y = 312, .scale = 1}});
    ASSERT_NE(g, nullptr);
    holdAt(g, 300, 300);
    g->update(0);  // the gear kills first
    ASSERT_EQ(g->outcome().cause, DeathCause::Gear);
    app.advance(1.0);
    EXPECT_FALSE(g->state().trapKilled) << "one death per attempt";
    GameOver::overSide = false;
}
