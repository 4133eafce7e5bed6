#include <gtest/gtest.h>

#include "LevelTestKit.h"
#include "app/SavedKeys.h"
#include "engine/asset/Texture.h"
#include "engine/director/Director.h"

using namespace leveltest;

class LevelBuild : public LevelTest {};

TEST_F(LevelBuild, FixtureLevelPlacesItsObjects) {
    GameFunc* g = start(2);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->stage, 2);
    EXPECT_EQ(g->normalRings.size(), 1u);
    EXPECT_EQ(g->roses.size(), 1u);
    EXPECT_EQ(GameFunc::rosenum, 1);
    EXPECT_EQ(GameFunc::getrose, 0);
    ASSERT_TRUE(g->targetWindow);
    EXPECT_FLOAT_EQ(g->mapWidth, 1080);
    EXPECT_FLOAT_EQ(g->mapHeight, 608);
    EXPECT_TRUE(g->flying);
    EXPECT_FALSE(g->player->isVisible());
    EXPECT_FLOAT_EQ(g->playerScale, 0.5f);
    // Level 2 is lowered by 12; the character stands 23.5 below the start window's centre.
    EXPECT_FLOAT_EQ(g->normalRings[0]->getPosition().y, 250);
    EXPECT_FLOAT_EQ(g->player->getPosition().y, 400 - 23.5f);
    EXPECT_FLOAT_EQ(g->normalRingPeriods[0], 4);
}

TEST_F(LevelBuild, EntryRevealsTheCharacterFallsThroughTheRoseAndLands) {
    GameFunc* g = start(2);
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(advanceUntil([&] { return !g->flying; }, 6));
    EXPECT_TRUE(g->player->isVisible());
    EXPECT_EQ(GameFunc::getrose, 1);
    EXPECT_EQ(g->roses.size(), 0u);
    EXPECT_EQ(store.getInteger(savedkey::kMeigui, 0), 1);
    EXPECT_FLOAT_EQ(g->flightSpeed, 250);
    // Riding: the rim distance is the ring's half width plus the character's scaled half height.
    EXPECT_NEAR(g->rideRadius, 50 + 40 * 0.5f * 0.45f, 1e-4);
    EXPECT_NEAR(g->rideStep, 0.9f, 1e-5);
    EXPECT_EQ(g->outcome().result, LevelResult::Playing);
}

TEST_F(LevelBuild, MirroredRingTurnsCounterClockwise) {
    GameFunc* g =
        startWith(3, {{.type = 25, .x = 100, .y = 500, .scale = 0.5f},
                      {.type = 0, .x = 300, .y = 300, .scale = 1, .rotatetime = 2, .left = true},
                      {.type = 0, .x = 600, .y = 300, .scale = 1, .rotatetime = 2}});
    ASSERT_NE(g, nullptr);
    EXPECT_FLOAT_EQ(g->normalRings[0]->getScaleX(), -1);
    EXPECT_FLOAT_EQ(g->normalRings[1]->getScaleX(), 1);
    app.advance(0.5);
    EXPECT_NEAR(GameFunc::floatmod(g->normalRings[0]->getRotation()), -90, 4);
    EXPECT_NEAR(g->normalRings[1]->getRotation(), 90, 4);
}

TEST_F(LevelBuild, PadsMoveOnlyWithADistance) {
    GameFunc* g = startWith(3, {{.type = 25, .x = 100, .y = 500, .scale = 0.5f},
                                {.type = 5, .x = 300, .y = 300, .scale = 1},
                                {.type = 5, .x = 600, .y = 300, .scale = 1, .mx = 50, .mt = 1}});
    ASSERT_NE(g, nullptr);
    app.advance(0.5);
    EXPECT_FLOAT_EQ(g->reboundPads[0]->getPosition().x, 300);
    EXPECT_NEAR(g->reboundPads[1]->getPosition().x, 625, 1);
    app.advance(1.0);
    EXPECT_NEAR(g->reboundPads[1]->getPosition().x, 625, 1);  // on its way back
}

TEST_F(LevelBuild, RestartCountsRosesFromZero) {
    ASSERT_NE(start(2), nullptr);
    GameFunc::getrose = 5;
    vmq::Director::instance().popScene();
    ASSERT_NE(start(2), nullptr);
    EXPECT_EQ(GameFunc::getrose, 0);
    EXPECT_EQ(GameFunc::rosenum, 1);
}

TEST_F(LevelBuild, ChosenCharacterStandsInTheStartWindow) {
    store.setInteger(savedkey::kJueseIndex, 2);
    GameFunc* g = start(2);
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->player->getTexture(), nullptr);
    const std::string& name = g->player->getTexture()->name();
    EXPECT_NE(name.find("image/outtowindow/stand_bfx.png"), std::string::npos) << name;
}

TEST_F(LevelBuild, CapacitiesAndMissingPartnersAreSafe) {
    std::vector<Obj> objs{{.type = 25, .x = 100, .y = 500, .scale = 0.5f}};
    for (int i = 0; i < 7; ++i)
        objs.push_back({.type = 27, .x = 10.0f * i, .y = 10, .tw = 5, .th = 5});
    for (int i = 0; i < 22; ++i)
        objs.push_back({.type = 4, .x = 900, .y = 30.0f + i, .scale = 0.1f});
    objs.push_back({.type = 12, .x = 500, .y = 300, .scale = 1});  // a hole without an exit
    GameFunc* g = startWith(3, objs);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->airTrapZoneCount, 5);
    EXPECT_EQ(g->timerRings.size(), 20u);
    // Drop the character into the hole: it passes through.
    g->stopaction();
    g->player->setPosition(500, 300);
    g->update(0);
    EXPECT_FLOAT_EQ(g->player->getScaleY(), 0.5f);
    EXPECT_EQ(g->player->getNumberOfRunningActions(), 0);
}

TEST_F(LevelBuild, MissingLevelFileStillRuns) {
    GameFunc* g = start(40);
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(g->player);
    app.advance(5);  // the hidden character falls out of the empty level without a crash
}

TEST_F(LevelBuild, ZoneWithoutItsTrapTriggersNothing) {
    GameFunc* g = startWith(3, {{.type = 25, .x = 300, .y = 412, .scale = 0.5f},
                                {.type = 28, .x = 300, .y = 352, .tw = 100, .th = 20},
                                {.type = 0, .x = 300, .y = 200, .scale = 1, .rotatetime = 4}});
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->spikedTrapZoneCount, 1);
    ASSERT_TRUE(advanceUntil([&] { return !g->flying; }, 6));  // fell through the zone
    EXPECT_FLOAT_EQ(g->spikedTrapZones[0].origin.x, 250);
    EXPECT_EQ(g->outcome().result, LevelResult::Playing);
}
