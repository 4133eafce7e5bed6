// Building a level from its file: the lowering of levels up to 45, the capacities of zones,
// timers, TNTs and exit points, objects whose partner is missing, and the idle set-up of the
// object kinds.

#include <gtest/gtest.h>

#include <fstream>

#include "core/SavedKeys.h"
#include "engine/asset/Texture.h"
#include "engine/director/Director.h"
#include "engine/testing/LogCapture.h"
#include "tests/kit/level/LevelTestKit.h"

using namespace leveltest;

class LevelBuild : public LevelTest {};

TEST_F(LevelBuild, FixtureLevelPlacesItsObjects) {
    GameFunc* g = start(2);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->state().stage, 2);
    EXPECT_EQ(g->state().normalRings.size(), 1u);
    EXPECT_EQ(g->state().roses.size(), 1u);
    EXPECT_EQ(GameFunc::rosenum, 1);
    EXPECT_EQ(GameFunc::getrose, 0);
    ASSERT_TRUE(g->state().targetWindow);
    EXPECT_FLOAT_EQ(g->state().mapWidth, 1080);
    EXPECT_FLOAT_EQ(g->state().mapHeight, 608);
    // The level begins in flight with the character still hidden; it is revealed later, during the
    // entry.
    EXPECT_TRUE(g->state().flying);
    EXPECT_FALSE(g->state().player->isVisible());
    EXPECT_FLOAT_EQ(g->state().playerScale, 0.5f);
    // Level 2 is lowered by 12; the character stands 23.5 below the start window's centre.
    EXPECT_FLOAT_EQ(g->state().normalRings[0]->getPosition().y, 250);
    // The 400 is the window's centre after lowering, so the level file places it at 412.
    EXPECT_FLOAT_EQ(g->state().player->getPosition().y, 400 - 23.5f);
    EXPECT_FLOAT_EQ(g->state().normalRingPeriods[0], 4);
}

TEST_F(LevelBuild, EntryRevealsTheCharacterFallsThroughTheRoseAndLands) {
    GameFunc* g = start(2);
    ASSERT_NE(g, nullptr);
    // The wait ends as soon as the character has landed and fails after 6 seconds, so the test
    // does not depend on the exact length of the entry and the fall.
    ASSERT_TRUE(advanceUntil([&] { return !g->state().flying; }, 6));
    EXPECT_TRUE(g->state().player->isVisible());
    EXPECT_EQ(GameFunc::getrose, 1);
    EXPECT_EQ(g->state().roses.size(), 0u);
    // The rose counts twice: in the level's own counter and in the purse kept in the save store.
    EXPECT_EQ(store.getInteger(savedkey::kMeigui, 0), 1);
    EXPECT_FLOAT_EQ(g->state().flightSpeed, 250);
    // Riding: the rim distance is the ring's half width plus the character's scaled half height.
    EXPECT_NEAR(g->state().rideRadius, 50 + 40 * 0.5f * 0.45f, 1e-4);
    // The ring turns once in 4 s, that is 360 / (100 · 4) = 0.9 degrees for each 0.01 s tick.
    EXPECT_NEAR(g->state().rideStep, 0.9f, 1e-5);
    EXPECT_EQ(g->outcome().result, LevelResult::Playing);
}

TEST_F(LevelBuild, MirroredRingTurnsCounterClockwise) {
    GameFunc* g = startWith(
        3, {{.kind = ObjectKind::StartWindow, .x = 100, .y = 500, .scale = 0.5f},
            {.kind = ObjectKind::NormalRing,
             .x = 300,
             .y = 300,
             .scale = 1,
             .rotatetime = 2,
             .left = true},
            {.kind = ObjectKind::NormalRing, .x = 600, .y = 300, .scale = 1, .rotatetime = 2}});
    ASSERT_NE(g, nullptr);
    // The mirroring is held as a negative x scale, with the size of the scale unchanged.
    EXPECT_FLOAT_EQ(g->state().normalRings[0]->getScaleX(), -1);
    EXPECT_FLOAT_EQ(g->state().normalRings[1]->getScaleX(), 1);
    app.advance(0.5);
    // Half a second of a 2 s turn is a quarter, 90 degrees, counted as negative for the mirrored
    // ring. At 180 degrees a second, the tolerance of 4 degrees allows for about 0.02 s of
    // difference in time.
    EXPECT_NEAR(GameFunc::floatmod(g->state().normalRings[0]->getRotation()), -90, 4);
    EXPECT_NEAR(g->state().normalRings[1]->getRotation(), 90, 4);
}

TEST_F(LevelBuild, PadsMoveOnlyWithADistance) {
    GameFunc* g = startWith(
        3, {{.kind = ObjectKind::StartWindow, .x = 100, .y = 500, .scale = 0.5f},
            {.kind = ObjectKind::ReboundPad, .x = 300, .y = 300, .scale = 1},
            {.kind = ObjectKind::ReboundPad, .x = 600, .y = 300, .scale = 1, .mx = 50, .mt = 1}});
    ASSERT_NE(g, nullptr);
    // The second pad covers 50 in 1 s, so it is halfway at 625 after 0.5 s. After 1.5 s it has
    // been to 650 and is halfway back, at 625 again.
    app.advance(0.5);
    EXPECT_FLOAT_EQ(g->state().reboundPads[0]->getPosition().x, 300);
    EXPECT_NEAR(g->state().reboundPads[1]->getPosition().x, 625, 1);
    app.advance(1.0);
    EXPECT_NEAR(g->state().reboundPads[1]->getPosition().x, 625, 1);  // on its way back
}

TEST_F(LevelBuild, RestartCountsRosesFromZero) {
    ASSERT_NE(start(2), nullptr);
    // The counters are static and outlive the level, so a leftover count is put here to show that
    // the next start clears it.
    GameFunc::getrose = 5;
    vmq::Director::instance().popScene();
    ASSERT_NE(start(2), nullptr);
    EXPECT_EQ(GameFunc::getrose, 0);
    EXPECT_EQ(GameFunc::rosenum, 1);
}

TEST_F(LevelBuild, ChosenCharacterStandsInTheStartWindow) {
    // The choice is read from the store while the level is built, so it has to be written before
    // start.
    store.setInteger(savedkey::kJueseIndex, 2);
    GameFunc* g = start(2);
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->state().player->getTexture(), nullptr);
    // Only a part of the name is looked for, so the test does not depend on what stands before or
    // after the image's path.
    const std::string& name = g->state().player->getTexture()->name();
    EXPECT_NE(name.find("image/outtowindow/stand_bfx.png"), std::string::npos) << name;
}

TEST_F(LevelBuild, CapacitiesAndMissingPartnersAreSafe) {
    std::vector<PlacedObject> objs{
        {.kind = ObjectKind::StartWindow, .x = 100, .y = 500, .scale = 0.5f}};
    // Seven zones and, below, 22 timers go past the limits of 5 and 20; the surplus must be
    // dropped without writing past the end.
    for (int i = 0; i < 7; ++i) {
        const float x = 10.0f * static_cast<float>(i);
        objs.push_back({.kind = ObjectKind::AirTrapZone, .x = x, .y = 10, .tw = 5, .th = 5});
    }
    for (int i = 0; i < 22; ++i) {
        const float y = 30.0f + static_cast<float>(i);
        objs.push_back({.kind = ObjectKind::Timer, .x = 900, .y = y, .scale = 0.1f});
    }
    objs.push_back(
        {.kind = ObjectKind::BlackHole, .x = 500, .y = 300, .scale = 1});  // a hole without an exit
    GameFunc* g = startWith(3, objs);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->state().airTrapZoneCount, 5);
    EXPECT_EQ(g->state().timerRings.size(), 20u);
    // Drop the character into the hole: it passes through.
    g->stopaction();
    g->state().player->setPosition(500, 300);
    // A step of zero time runs the collision checks at the place just set, without moving the
    // character first.
    g->update(0);
    // An unchanged scale and no running action show that the hole did not begin to draw the
    // character in.
    EXPECT_FLOAT_EQ(g->state().player->getScaleY(), 0.5f);
    EXPECT_EQ(g->state().player->getNumberOfRunningActions(), 0);
}

TEST_F(LevelBuild, MissingLevelFileStillRuns) {
    GameFunc* g = start(40);
    ASSERT_NE(g, nullptr);
    // The character is created even when there are no objects to read, so code that uses it later
    // does not meet a null pointer.
    ASSERT_TRUE(g->state().player);
    app.advance(5);  // the hidden character falls out of the empty level without a crash
}

TEST_F(LevelBuild, ZoneWithoutItsTrapTriggersNothing) {
    // All three stand at x = 300. Lowered by 12, the window is at 400, the zone spans 330 to 350
    // and the ring's centre is at 188, so the falling character has to cross the zone to reach the
    // ring.
    GameFunc* g = startWith(
        3, {{.kind = ObjectKind::StartWindow, .x = 300, .y = 412, .scale = 0.5f},
            {.kind = ObjectKind::SpikedTrapZone, .x = 300, .y = 352, .tw = 100, .th = 20},
            {.kind = ObjectKind::NormalRing, .x = 300, .y = 200, .scale = 1, .rotatetime = 4}});
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->state().spikedTrapZoneCount, 1);
    ASSERT_TRUE(advanceUntil([&] { return !g->state().flying; }, 6));  // fell through the zone
    // A zone is placed by its centre but kept by its lower-left corner: 300 − 100 / 2 = 250.
    EXPECT_FLOAT_EQ(g->state().spikedTrapZones[0].origin.x, 250);
    EXPECT_EQ(g->outcome().result, LevelResult::Playing);
}

TEST_F(LevelBuild, Level45IsLoweredBy12AndLevel46IsNot) {
    // The two stages lie on either side of the limit, so the same objects must end up 12 apart in
    // height and equal in everything else.
    const struct {
        int stage;
        float drop;
    } cases[] = {{45, 12}, {46, 0}};
    // A start window, a ring, a trap zone, an exit point and a rose, the same in both levels.
    const std::vector<PlacedObject> objects{
        {.kind = ObjectKind::StartWindow, .x = 100, .y = 500, .scale = 0.5f},
        {.kind = ObjectKind::NormalRing, .x = 300, .y = 300, .scale = 1, .rotatetime = 4},
        {.kind = ObjectKind::AirTrapZone, .x = 500, .y = 200, .tw = 100, .th = 50},
        {.kind = ObjectKind::ExitPoint, .x = 600, .y = 400},
        {.kind = ObjectKind::Rose, .x = 800, .y = 250}};
    for (const auto& c : cases) {
        GameFunc* g = startWith(c.stage, objects);
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->state().normalRings.size(), 1u);
        EXPECT_FLOAT_EQ(g->state().normalRings[0]->getPosition().y, 300 - c.drop) << c.stage;
        // The 23.5 below the window's centre is the same in both levels; only the lowering
        // differs.
        EXPECT_FLOAT_EQ(g->state().player->getPosition().y, 500 - c.drop - 23.5f) << c.stage;
        ASSERT_EQ(g->state().airTrapZoneCount, 1) << c.stage;
        EXPECT_FLOAT_EQ(g->state().airTrapZones[0].origin.x, 450) << c.stage;
        // The lower edge is 200 − 50 / 2 = 175 before lowering, which gives 163 in level 45 and
        // 175 in level 46.
        EXPECT_FLOAT_EQ(g->state().airTrapZones[0].origin.y, 175 - c.drop) << c.stage;
        EXPECT_FLOAT_EQ(g->state().airTrapZones[0].size.width, 100) << c.stage;
        EXPECT_FLOAT_EQ(g->state().airTrapZones[0].size.height, 50) << c.stage;
        EXPECT_FLOAT_EQ(g->state().exitPoints[0].y, 400 - c.drop) << c.stage;
        EXPECT_FLOAT_EQ(g->state().roses.at(0)->getPosition().y, 250 - c.drop) << c.stage;
        EXPECT_EQ(GameFunc::rosenum, 1);
        leave();
    }
}

TEST_F(LevelBuild, CapacitiesKeepTheFirstObjectsOfACountedKind) {
    std::vector<PlacedObject> objects{
        {.kind = ObjectKind::StartWindow, .x = 540, .y = 580, .scale = 0.5f}};
    for (int i = 0; i < 7; ++i) {
        const float x = 100.0f + static_cast<float>(i);
        objects.push_back({.kind = ObjectKind::AirTrapZone, .x = x, .y = 100, .tw = 10, .th = 10});
    }
    // The three kinds alternate in the list, so each limit must count its own kind: the twentieth
    // timer is only the 58th object of this loop.
    for (int i = 0; i < 22; ++i) {
        const float x = 40.0f * static_cast<float>(i);
        objects.push_back({.kind = ObjectKind::Timer, .x = x, .y = 200, .scale = 0.1f});
        objects.push_back(
            {.kind = ObjectKind::Tnt, .x = x, .y = 300, .scale = 0.1f, .rotatetime = 2});
        objects.push_back({.kind = ObjectKind::ExitPoint, .x = x, .y = 400});
    }
    GameFunc* g = startWith(2, objects);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->state().airTrapZoneCount, 5);
    EXPECT_FLOAT_EQ(g->state().airTrapZones[4].origin.x, 104 - 5);  // the fifth in file order
    EXPECT_EQ(g->state().timerRings.size(), 20u);
    // Dials, faces and periods are matched to their timer or TNT by index, so these lists have to
    // stop at the same length as the objects they belong to.
    EXPECT_EQ(g->state().timerDials.size(), 20u);
    EXPECT_EQ(g->state().tnts.size(), 20u);
    EXPECT_EQ(g->state().tntFaces.size(), 20u);
    EXPECT_EQ(g->state().tntPeriods.size(), 20u);
    // Index 19 is the last one kept. It holds the twentieth object in file order, at x = 760,
    // which shows that later objects did not replace it.
    EXPECT_FLOAT_EQ(g->state().exitPoints[19].x, 40 * 19);
    EXPECT_FLOAT_EQ(g->state().timerRings[19]->getPosition().x, 40 * 19);
}

TEST_F(LevelBuild, ZoneWithoutItsTrapAndHoleWithoutItsExitDoNothing) {
    GameFunc* g =
        startWith(2, {{.kind = ObjectKind::StartWindow, .x = 540, .y = 580, .scale = 0.5f},
                      {.kind = ObjectKind::AirTrapZone, .x = 300, .y = 312, .tw = 100, .th = 100},
                      {.kind = ObjectKind::BatZone, .x = 300, .y = 312, .tw = 100, .th = 100},
                      {.kind = ObjectKind::BlackHole, .x = 700, .y = 312, .scale = 1}});
    ASSERT_NE(g, nullptr);
    // The zones lie at y = 312 in the list and at 300 after lowering, so this is the exact centre
    // of both; a missed overlap cannot be the reason why nothing happens.
    holdAt(g, 300, 300);
    g->update(0);
    EXPECT_EQ(g->outcome().result, LevelResult::Playing);
    EXPECT_EQ(g->state().airTrapZoneCount, 1);
    holdAt(g, 700, 300);
    // Taken after holdAt and before the update, so that only the hole could change it.
    const float scale = g->state().player->getScaleX();
    g->update(0);
    // An animation begun by the update would need time to show, so half a second passes before the
    // scale and the place are compared.
    app.advance(0.5);
    EXPECT_FLOAT_EQ(g->state().player->getScaleX(), scale)
        << "not drawn into a hole that leads nowhere";
    EXPECT_FLOAT_EQ(g->state().player->getPosition().x, 700);
}

TEST_F(LevelBuild, ObjectKindsAndTheirIdleSetUp) {
    store.setInteger(savedkey::kJueseIndex, 2);
    GameFunc* g = startWith(
        2, {{.kind = ObjectKind::StartWindow, .x = 540, .y = 580, .scale = 0.4f},
            {.kind = ObjectKind::NormalRing,
             .x = 100,
             .y = 100,
             .scale = 0.8f,
             .rotatetime = 3,
             .left = true},
            {.kind = ObjectKind::FixedRing, .x = 200, .y = 100, .scale = 1, .angle = 77},
            {.kind = ObjectKind::JumpRing, .x = 300, .y = 100, .scale = 1, .rotatetime = 2},
            {.kind = ObjectKind::HalfGear, .x = 400, .y = 100, .scale = 1, .rotatetime = 5},
            {.kind = ObjectKind::Tnt, .x = 500, .y = 100, .scale = 1, .rotatetime = 6},
            {.kind = ObjectKind::ReboundPad, .x = 600, .y = 100, .scale = 1},
            {.kind = ObjectKind::Gear, .x = 700, .y = 100, .scale = 1, .mx = 50, .mt = 1},
            {.kind = ObjectKind::Rose, .x = 800, .y = 100, .scale = 1, .angle = 30},
            {.kind = ObjectKind::GoalWindow, .x = 900, .y = 100, .scale = 1}});
    ASSERT_NE(g, nullptr);
    EXPECT_FLOAT_EQ(g->state().playerScale, 0.4f);
    EXPECT_FALSE(g->state().player->isVisible()) << "hidden in the start window";
    EXPECT_TRUE(g->state().flying);
    ASSERT_EQ(g->state().normalRings.size(), 1u);
    // Size and mirroring share one number: the scale of 0.8 is kept and only its sign is turned.
    EXPECT_FLOAT_EQ(g->state().normalRings[0]->getScaleX(), -0.8f) << "a left ring is mirrored";
    EXPECT_FLOAT_EQ(g->state().normalRingPeriods.at(0), 3);
    // Settings such as angle and period are kept in lists of their own for each kind, and the
    // first object of a kind is found at index 0.
    EXPECT_FLOAT_EQ(g->state().fixedRingAngles.at(0), 77);
    EXPECT_FLOAT_EQ(g->state().jumpRingPeriods.at(0), 2);
    EXPECT_FLOAT_EQ(g->state().halfGearPeriods.at(0), 5);
    EXPECT_FLOAT_EQ(g->state().tntPeriods.at(0), 6);
    EXPECT_EQ(g->state().tntLit[0], 0);
    EXPECT_FLOAT_EQ(g->state().roses.at(0)->getRotation(), 30);
    ASSERT_TRUE(g->state().targetWindow);
    // The left ring turns counter-clockwise and the right-hand pad stays where it is, while
    // the gear goes back and forth.
    const float ring0 = g->state().normalRings[0]->getRotation();
    // In 0.5 s the left ring turns 60 degrees of its 3 s turn, and the gear, which covers 50 in 1
    // s, gets about 25 to the right, well before it turns back.
    app.advance(0.5);
    EXPECT_LT(g->state().normalRings[0]->getRotation(), ring0);
    EXPECT_FLOAT_EQ(g->state().reboundPads.at(0)->getPosition().x, 600);
    EXPECT_GT(g->state().gears.at(0)->getPosition().x, 700);
}

TEST_F(LevelBuild, MissingKeysReadAsZeroWithAWarningNamingTheObject) {
    // A normal ring with only its type and place: no scale, no period, no "left".
    std::ofstream(folder / "tmx" / "stage4.tmx") << R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" width="135" height="76" tilewidth="8" tileheight="8">
 <objectgroup id="1" name="object">
  <object id="31" x="300" y="308"><properties><property name="type" type="int" value="0"/></properties><point/></object>
 </objectgroup>
</map>
)";
    // The capture must be in place before the level starts, because the warnings are logged while
    // the file is read.
    const vmq::testing::LogCapture log;
    GameFunc* g = start(4);
    ASSERT_NE(g, nullptr);
    // The ring is still built when its keys are missing; it is not skipped, so the counts and
    // indexes of its kind stay as in the file.
    ASSERT_EQ(g->state().normalRings.size(), 1u);
    EXPECT_FLOAT_EQ(g->state().normalRings[0]->getScaleX(), 0);
    EXPECT_FLOAT_EQ(g->state().normalRingPeriods[0], 0);
    bool named = false;
    for (const std::string& l : log.lines) {
        // The file, the object id and the key must all stand in one log line; spread over several
        // lines they would not tell which object lacks which key.
        if (l.find("tmx/stage4.tmx") != std::string::npos && l.find("31") != std::string::npos &&
            l.find("\"rotatetime\"") != std::string::npos)
            named = true;
    }
    EXPECT_TRUE(named) << "a warning names the file, the object id and the key";
}
