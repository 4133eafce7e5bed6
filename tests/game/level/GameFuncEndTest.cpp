// The ends of a level: arrival with its target and stars, the star record's format, and what
// happens after the end is decided.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/SavedKeys.h"
#include "engine/director/Director.h"
#include "engine/testing/LogCapture.h"
#include "menus/startScene.h"
#include "overlays/GameOver.h"
#include "tests/kit/level/LevelTestKit.h"

using namespace leveltest;

namespace {

// The log line of each opening of the game-over panel.
constexpr const char* kPanelOpened = "game-over panel";

}  // namespace

// Checks how a level is decided and what follows from it. Each test starts a level from a short
// list of objects, brings the character to the goal or to its death, either by letting the clock
// run or by placing it and calling update(0), and then reads the outcome, the stored star record,
// the sounds or the panel log. The rose count and the game-over flags are static and outlive a
// level, so tests that depend on them set them first. Loops call leave() after each case so that
// the next startWith begins from a closed level.
class LevelEnd : public LevelTest {
  protected:
    // Reaches the goal of `g` at once with `got` roses counted.
    void arrive(GameFunc* g, int got) {
        holdAt(g, g->state().targetWindow->getPosition().x,
               g->state().targetWindow->getPosition().y);
        // The count must be set before update, because that call decides the win and writes the
        // stars from it.
        GameFunc::getrose = got;
        g->update(0);
    }
};

TEST_F(LevelEnd, FallingOutRisesAGhostThenOpensThePanel) {
    // A flag left true by an earlier death would let the later check pass without any panel.
    GameOver::overSide = false;
    GameFunc* g =
        startWith(3, {{.kind = ObjectKind::StartWindow, .x = 300, .y = 412, .scale = 0.5f}});
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(advanceUntil([&] { return g->outcome().result != LevelResult::Playing; }, 8));
    EXPECT_EQ(g->outcome().cause, DeathCause::Fall);
    // Counted after the death, so the ghost is already among the children and the later count must
    // be one lower.
    const size_t children = g->getChildrenCount();
    const vmq::testing::LogCapture watch;
    // The two steps bracket the opening: not yet at 1.45 s after the death, done by 1.55 s.
    app.advance(1.45);
    EXPECT_EQ(watch.count(kPanelOpened), 0);
    app.advance(0.1);
    EXPECT_EQ(watch.count(kPanelOpened), 1);
    EXPECT_TRUE(GameOver::overSide);
    EXPECT_EQ(g->getChildrenCount(), children - 1);  // the ghost is gone with the panel
    EXPECT_FLOAT_EQ(g->state().player->getRotation(), 0);
}

TEST_F(LevelEnd, DeathsEndTheTaps) {
    GameFunc* g =
        startWith(3, {{.kind = ObjectKind::StartWindow, .x = 300, .y = 412, .scale = 0.5f},
                      {.kind = ObjectKind::Gear, .x = 300, .y = 262, .scale = 1}});
    ASSERT_NE(g, nullptr);
    // The dispatcher is shared, so the test compares counts from before and after the death
    // instead of expecting a fixed number.
    const size_t listeners = vmq::Director::instance().eventDispatcher().listenerCount();
    ASSERT_TRUE(advanceUntil([&] { return g->outcome().result != LevelResult::Playing; }, 6));
    EXPECT_LT(vmq::Director::instance().eventDispatcher().listenerCount(), listeners);
}

namespace {

const PlacedObject kGoal{.kind = ObjectKind::GoalWindow, .x = 900, .y = 312, .scale = 1};

// Places n roses 60 points apart along y = 100, far below the goal, so standing at the goal picks
// none up and the count given to arrive() stands.
std::vector<PlacedObject> withRoses(int n) {
    std::vector<PlacedObject> objects{kStart, kGoal};
    for (int i = 0; i < n; ++i)
        objects.push_back({.kind = ObjectKind::Rose,
                           .x = 100.0f + 60 * static_cast<float>(i),
                           .y = 100,
                           .scale = 0.5f});
    return objects;
}

}  // namespace

// Each rose left behind costs one star: 4 of 4 gives 3, 3 of 4 gives 2, 2 of 4 gives 1. A level
// without roses gives 0, although nothing was missed. A better old result stays, as with 1 of 4
// over a stored 3.
TEST_F(LevelEnd, StarsByRosesAndNeverLowered) {
    const struct {
        int placed, got;
        const char* before;
        char after;
    } cases[] = {
        {4, 4, "", '3'},    {4, 3, "", '2'},    {4, 2, "", '1'}, {3, 2, "", '2'},
        {3, 1, "", '1'},    {4, 0, "", '0'},    {0, 0, "", '0'}, {4, 1, "003", '3'},
        {4, 2, "002", '2'}, {4, 4, "001", '3'},
    };
    for (const auto& c : cases) {
        // Pads the prefix with zeros to the full fifty digits, so "003" becomes 003 and 47 zeros
        // and the record's length plays no part here.
        store.setString(
            savedkey::kStarnum,
            std::string(c.before) + std::string(50 - std::string(c.before).size(), '0'));
        GameFunc* g = startWith(3, withRoses(c.placed));
        ASSERT_NE(g, nullptr);
        arrive(g, c.got);
        EXPECT_EQ(g->outcome().result, LevelResult::Won);
        const std::string record = store.getString(savedkey::kStarnum, "");
        // Stops the test before the index below could reach past the end of a missing or short
        // record.
        ASSERT_EQ(record.size(), 50u);
        // Level numbers start at 1, so level 3 has index 2.
        EXPECT_EQ(record[2], c.after) << c.got << " of " << c.placed << " over " << c.before;
        leave();
    }
}

// A short record is filled up with zeros and a long one is cut after fifty digits, and then the
// level's digit is set. "3" becomes 300 and so on, then 3030 with the third digit raised to 3. Of
// the 64 digits in the second case the last 14 are dropped.
TEST_F(LevelEnd, StarRecordOfAnotherLengthIsReadAndWrittenBackAsFifty) {
    const struct {
        std::string before;
        std::string after;
    } cases[] = {
        {"3", "3030" + std::string(46, '0')},
        {"1111" + std::string(60, '2'), "1131" + std::string(46, '2')},
        {"", "0030" + std::string(46, '0')},
    };
    for (const auto& c : cases) {
        store.setString(savedkey::kStarnum, c.before);
        // One rose placed and one counted gives three stars, hence the 3 in each expected record.
        GameFunc* g = startWith(3, withRoses(1));
        ASSERT_NE(g, nullptr);
        arrive(g, 1);
        EXPECT_EQ(store.getString(savedkey::kStarnum, ""), c.after) << "'" << c.before << "'";
        leave();
    }
}

TEST_F(LevelEnd, FreshRecordAfterWinningLevelFiveWithThreeStars) {
    GameFunc* g = startWith(5, withRoses(2));
    ASSERT_NE(g, nullptr);
    arrive(g, 2);
    EXPECT_EQ(store.getString(savedkey::kStarnum, ""), "00003" + std::string(45, '0'));
}

TEST_F(LevelEnd, ExtremeArrivalRecordsNoStars) {
    // Set before the level starts. With this key on, the arrival still counts as a win but the
    // star key is not even created.
    store.setBool(savedkey::kMaximum, true);
    GameFunc* g = startWith(3, withRoses(1));
    ASSERT_NE(g, nullptr);
    arrive(g, 1);
    EXPECT_EQ(g->outcome().result, LevelResult::Won);
    EXPECT_FALSE(store.contains(savedkey::kStarnum));
}

// The stages come in pairs on both sides of a change of sound: 12 and 13, 24 and 25, 36 and 37.
TEST_F(LevelEnd, TargetReactionByChapter) {
    startScene::EffectOn = true;
    const struct {
        int stage;
        const char* sound;
    } cases[] = {{12, "res/audio/success.wav"}, {13, "res/audio/child.wav"},
                 {24, "res/audio/child.wav"},   {25, "res/audio/elder.wav"},
                 {36, "res/audio/elder.wav"},   {37, "res/audio/gay.wav"}};
    for (const auto& c : cases) {
        GameFunc* g = startWith(c.stage, {kStart, kGoal});
        ASSERT_NE(g, nullptr);
        // Played effects add up over the loop and two sounds occur twice, so only the increase of
        // one is checked.
        const size_t before = app.audio().countOf(vmq::AudioOp::PlayEffect, c.sound);
        arrive(g, 0);
        EXPECT_EQ(app.audio().countOf(vmq::AudioOp::PlayEffect, c.sound), before + 1) << c.stage;
        EXPECT_FALSE(g->state().player->isVisible());
        leave();
    }
}

// Each case brackets the moment its panel opens with two times 0.1 s apart, counted from the
// death: the dog's lies between 2.05 and 2.15 s, for example.
TEST_F(LevelEnd, DeathsOpenTheirPanelAfterTheirAnimation) {
    const struct {
        std::optional<ObjectKind> kind;  // what kills, nothing for a fall
        float x, y;
        double before, after;
        bool* flag;
        DeathCause cause;
    } cases[] = {
        {ObjectKind::ManWindow, 300, 300, 1.35, 1.45, &GameOver::man, DeathCause::Window},
        {ObjectKind::DogWindow, 300, 300, 2.05, 2.15, &GameOver::dogdie, DeathCause::Dog},
        {ObjectKind::Gear, 300, 300, 0.25, 0.35, &GameOver::overSide, DeathCause::Gear},
        {std::nullopt, 300, -60, 1.45, 1.55, &GameOver::overSide, DeathCause::Fall},  // off the map
    };
    for (const auto& c : cases) {
        // The gear and the fall share one flag, so it has to be cleared for every case or the
        // second would start with it true.
        GameOver::man = GameOver::dogdie = GameOver::overSide = false;
        std::vector<PlacedObject> objects{kStart};
        if (c.kind) objects.push_back({.kind = *c.kind, .x = 300, .y = 312, .scale = 1});
        // Serves only to label failures; -1 stands for the fall, which has no object.
        const int type = c.kind ? typeNumber(*c.kind) : -1;
        GameFunc* g = startWith(2, objects);
        ASSERT_NE(g, nullptr);
        holdAt(g, c.x, c.y);
        g->update(0);
        ASSERT_EQ(g->outcome().result, LevelResult::Died) << type;
        EXPECT_EQ(g->outcome().cause, c.cause) << type;
        const vmq::testing::LogCapture watch;
        app.advance(c.before);
        EXPECT_FALSE(*c.flag) << type;
        EXPECT_EQ(watch.count(kPanelOpened), 0) << type;
        // Advances just the remainder, so that the total since the death is c.after.
        app.advance(c.after - c.before);
        EXPECT_TRUE(*c.flag) << type;
        EXPECT_EQ(watch.count(kPanelOpened), 1) << type << ": the panel opens once";
        leave();
    }
    // The flags are static, so they are cleared again for whatever test runs next.
    GameOver::man = GameOver::dogdie = GameOver::overSide = false;
}

// The limits themselves are already outside: -49 lives and -50 dies, and on the right 1129 lives
// and 1130 dies. Height has no upper limit, as y = 3000 shows.
TEST_F(LevelEnd, OutOfTheMapAt50PointsButNeverThroughTheTop) {
    const struct {
        float x, y;
        DeathCause cause;
    } cases[] = {
        {500, -49, DeathCause::None},  {500, -50, DeathCause::Fall},  {-49, 300, DeathCause::None},
        {-50, 300, DeathCause::Side},  {1129, 300, DeathCause::None}, {1130, 300, DeathCause::Side},
        {-60, -60, DeathCause::Fall},  // below wins over the side
        {500, 3000, DeathCause::None},
    };
    for (const auto& c : cases) {
        GameFunc* g = startWith(2, {kStart});
        ASSERT_NE(g, nullptr);
        holdAt(g, c.x, c.y);
        g->update(0);
        EXPECT_EQ(g->outcome().cause, c.cause) << c.x << "," << c.y;
        // Ties the two fields together: the level is lost exactly when a cause is set.
        EXPECT_EQ(g->outcome().result == LevelResult::Died, c.cause != DeathCause::None);
        leave();
    }
}
