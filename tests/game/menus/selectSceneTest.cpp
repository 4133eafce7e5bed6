/*
 * Drives the level select through its methods, taps and saved values, and checks its locks, stars,
 * hearts, page turns and the scenes it starts. Saved values go into the store before open(), which
 * takes the select from the kit along with the scene beneath it. The unlock and star strings hold
 * one character per level, while the heart clock is spread over several integer keys. A pressed
 * level runs as a scene on top of the select and is found by its tag. Flags set on startScene are
 * picked up by the select as time passes, so tests advance the app before they look at the result.
 */
#include "core/LevelNumbers.h"
#include "menus/selectScene.h"

#include <gtest/gtest.h>

#include <utility>

#include "core/SaveStore.h"
#include "core/SavedKeys.h"
#include "engine/director/Director.h"
#include "level/GameFunc.h"
#include "menus/jiesuoLayer.h"
#include "menus/selectSceneLayer.h"
#include "menus/startScene.h"
#include "stamina/BCTL.h"
#include "tests/kit/menus/MenuTestKit.h"
#include "tests/kit/stamina/FakeWallClock.h"
#include "tests/kit/stamina/StoredClock.h"

namespace sk = savedkey;

namespace {

// `below` is the scene under the select, where going back must land. `select` is a raw pointer and
// is set anew by each open().
class SelectTest : public ::testing::Test, public MenuTest {
  protected:
    SaveStore& store = currentSaveStore();
    vmq::RefPtr<vmq::Scene> below;
    selectScene* select = nullptr;

    void open() {
        select = openLevelSelect(app, below);
        ASSERT_NE(select, nullptr);
    }
    [[nodiscard]] vmq::Scene* top() const { return vmq::Director::instance().runningScene(); }
    // Gives null when the top scene has no child with the level's tag, which is how the tests see
    // that no level was started.
    [[nodiscard]] GameFunc* levelOnTop() const {
        return dynamic_cast<GameFunc*>(top()->getChildByTag(GameFunc::kTag));
    }
    /// Star sprites and digits on level n's page.
    [[nodiscard]] int spritesOnPage(int n) const {
        return childrenOf<vmq::Sprite>(select->levelButton(n)->getParent());
    }
};

TEST_F(SelectTest, FirstStartOpensOnlyLevelOneWithThreeEmptyStarsAndWritesUnlock) {
    open();
    EXPECT_EQ(store.getString(sk::kUnlock, ""), std::string(sk::kUnlockDefault));
    ASSERT_EQ(select->starsUnder(1).size(), 3u);
    for (const auto& star : select->starsUnder(1)) EXPECT_TRUE(showsFrame(star, "xg_star_bai.png"));
    // A locked level has no star sprites at all, whereas an open level without stars has three
    // empty ones.
    for (int n = 2; n <= 48; ++n) EXPECT_TRUE(select->starsUnder(n).empty()) << n;
    EXPECT_EQ(select->widgets().pageView->getCurrentPageIndex(), 0);
}

TEST_F(SelectTest, StarsSitAtTheirFractionsOfTheButton) {
    store.setString(sk::kUnlock, "111110000000000000000000000000000000000000000000");
    // The fifth character is '2', so level 5 shows two filled stars and an empty third.
    store.setString(sk::kStarnum, "300020000000000000000000000000000000000000000000");
    open();
    const vmq::Button* b = select->levelButton(5);
    const vmq::Rect box = b->getBoundingBox();
    const float w = b->getContentSize().width;
    const auto& stars = select->starsUnder(5);
    ASSERT_EQ(stars.size(), 3u);
    // Each fraction applies to 0.4 of the button's content width: for a width of 100 the first
    // star lies 100 * 0.4 * 0.26 = 10.4 from the box's left edge.
    const float f[] = {0.26f, 0.45f, 0.65f};
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(stars[k]->getPosition().x, box.minX() + w * 0.4f * f[k]) << k;
        EXPECT_FLOAT_EQ(stars[k]->getPosition().y, box.minY() + b->getContentSize().height * 0.12f);
    }
    EXPECT_TRUE(showsFrame(stars[0], "xg_star.png"));
    EXPECT_TRUE(showsFrame(stars[1], "xg_star.png"));
    EXPECT_TRUE(showsFrame(stars[2], "xg_star_bai.png"));
    // Level 1's first star uses 0.25 where level 5's uses 0.26, so one set of fractions does not
    // fit every level.
    EXPECT_FLOAT_EQ(select->starsUnder(1)[0]->getPosition().x,
                    select->levelButton(1)->getBoundingBox().minX() +
                        select->levelButton(1)->getContentSize().width * 0.4f * 0.25f);
}

TEST_F(SelectTest, RefreshingStarsReplacesThemInsteadOfPilingUp) {
    open();
    const int before = spritesOnPage(1);
    // Each refresh that failed to remove the old stars would add three sprites, 15 after this
    // loop, and the refresh through the flag would add three more.
    for (int i = 0; i < 5; ++i) select->refreshStar();
    startScene::backToSelect = true;
    app.advance(1.1);
    EXPECT_FALSE(startScene::backToSelect);
    EXPECT_EQ(spritesOnPage(1), before);
}

TEST_F(SelectTest, LevelsOneToNineShowOneDigitAndTheRestTwoNineApart) {
    open();
    // Page 1: levels 1..9 one digit, 10..12 two, plus level 1's three stars.
    EXPECT_EQ(spritesOnPage(1), 9 + 3 * 2 + 3);
    EXPECT_EQ(spritesOnPage(13), 12 * 2);
    const vmq::Node* page = select->levelButton(37)->getParent();
    const vmq::Rect box = select->levelButton(37)->getBoundingBox();
    std::vector<float> xs;
    // The digits are children of the page and not of the button, so they are picked out by lying
    // inside the button's box. Level 37 is locked and has no stars that could be mistaken for
    // digits.
    for (vmq::Node* c : page->children()) {
        auto* s = dynamic_cast<vmq::Sprite*>(c);
        if (s && box.containsPoint(s->getPosition())) xs.push_back(s->getPosition().x);
    }
    ASSERT_EQ(xs.size(), 2u);
    EXPECT_FLOAT_EQ(std::abs(xs[1] - xs[0]), 9.0f);
}

TEST_F(SelectTest, PressingAnOpenLevelWithAFullClockSpendsAHeartAndStartsIt) {
    open();
    EXPECT_EQ(select->clockCopy().tl, 6);
    select->pressLevel(1);
    EXPECT_EQ(select->clockCopy().tl, 5);
    EXPECT_EQ(store.getInteger(sk::kTl, -1), 5);
    // A missing heart takes three minutes, so the first one spent from a full clock starts the
    // countdown at 3:00.
    EXPECT_EQ(store.getInteger(sk::kCountMin, -1), 3);
    EXPECT_EQ(select->widgets().countdownLabel->getString(), "3:00");
    EXPECT_NE(store.getInteger(sk::kYear, 0), 0);
    ASSERT_NE(levelOnTop(), nullptr);
    EXPECT_EQ(levelOnTop()->state().stage, 1);
    EXPECT_EQ(select->chosen(), 1);
}

// A save written while the wall clock was far ahead (here: in 2100) neither locks the level
// select (a full clock shows "满" beside six hearts and starts a level) nor credits any time.
TEST_F(SelectTest, ASaveFromTheFutureNeitherLocksOutNorGainsHearts) {
    struct Case {
        int countmin, countsec;
        int hearts;
        const char* label;
    };
    // The saved countdown runs to a full clock and the label shows the time to the next heart:
    // 5:00 means two hearts missing, 2:00 for the next and 3:00 for the one after, which leaves 6
    // - 2 = 4.
    for (const Case c : {Case{0, 0, 6, "满"}, Case{5, 0, 4, "2:00"}}) {
        SCOPED_TRACE(c.label);
        // The first pair is spelled out so that the list's element type can be deduced; the braces
        // after it convert to that type.
        for (const auto& [key, value] : {std::pair{sk::kYear, 2100},
                                         {sk::kMon, 1},
                                         {sk::kDay, 1},
                                         {sk::kHour, 0},
                                         {sk::kMin, 0},
                                         {sk::kSec, 0},
                                         {sk::kCountMin, c.countmin},
                                         {sk::kCountSec, c.countsec},
                                         {sk::kTl, c.hearts}}) {
            store.setInteger(key, value);
        }
        open();
        EXPECT_EQ(select->clockCopy().tl, c.hearts);
        EXPECT_EQ(select->widgets().countdownLabel->getString(), c.label);
        EXPECT_LT(store.getInteger(sk::kYear, 0), 2100) << "the saved moment moved to now";
        select->pressLevel(1);
        ASSERT_NE(levelOnTop(), nullptr) << "a heart was there to spend";
        // Drops the level and the select beneath it, so that the second case opens on an empty
        // director.
        vmq::Director::instance().reset();
    }
}

struct EmptyClockCase {
    const char* name;
    int level;
};

// Runs with an open and a locked level, because the heart check has to win over the lock: locked
// level 7 must bring the refill panel and not the unlock notice.
class SelectNoHearts : public SelectTest, public ::testing::WithParamInterface<EmptyClockCase> {};

TEST_P(SelectNoHearts, OpensTheRefillPanelAndSpendsNothing) {
    // All six hearts spent a minute and a half ago: 16:30 to go, none left.
    const kit::ScopedWallClock wall;
    // Six hearts of three minutes make 18:00, and 1:30 of that has passed. The sixth heart's time
    // is not yet used up, so the clock still holds none.
    kit::storeRunningClock(store, wall.now(), 16, 30);
    store.setInteger(sk::kTl, 0);
    open();
    ASSERT_EQ(select->clockCopy().tl, 0);
    select->pressLevel(GetParam().level);
    EXPECT_EQ(childrenOf<BCTL>(top()), 1);
    EXPECT_EQ(childrenOf<jiesuoLayer>(select), 0);
    EXPECT_EQ(levelOnTop(), nullptr);
    EXPECT_EQ(store.getInteger(sk::kCountMin, 0), 16);
    EXPECT_EQ(store.getInteger(sk::kTl, -1), 0);
}

INSTANTIATE_TEST_SUITE_P(OpenAndLocked, SelectNoHearts,
                         ::testing::Values(EmptyClockCase{"open", 1}, EmptyClockCase{"locked", 7}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(SelectTest, ALockedLevelOpensTheNoticeAndIsRemembered) {
    open();
    select->pressLevel(25);
    EXPECT_EQ(select->chosen(), 25);
    ASSERT_EQ(childrenOf<jiesuoLayer>(select), 1);
    // A refused press on a locked level costs no heart.
    EXPECT_EQ(select->clockCopy().tl, 6);
    EXPECT_EQ(levelOnTop(), nullptr);
}

TEST_F(SelectTest, AStrayUnlockCharacterIsNeitherOpenNorLocked) {
    // The '2' is neither '0' nor '1', so level 2 gets no notice, no start and no stars, and
    // opening the screen must not rewrite the string.
    store.setString(sk::kUnlock, "120000000000000000000000000000000000000000000000");
    open();
    select->pressLevel(2);
    EXPECT_EQ(childrenOf<jiesuoLayer>(select), 0);
    EXPECT_EQ(levelOnTop(), nullptr);
    EXPECT_TRUE(select->starsUnder(2).empty());
    EXPECT_EQ(store.getString(sk::kUnlock, ""), "120000000000000000000000000000000000000000000000");
}

TEST_F(SelectTest, AfterLevelTwelveThePageTurnsToChapterTwo) {
    open();
    const vmq::PageView* pages = select->widgets().pageView;
    // Level 7 started from here, level 12 reached through the win panel's next-level button:
    // the chosen level is still 7, and the page stays.
    select->showChapterOf(7);
    // The flag is cleared even when the page stays, otherwise it would still be pending at the
    // next return.
    startScene::movepageView = true;
    app.advance(0.5);
    EXPECT_FALSE(startScene::movepageView);
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);

    // Level 12 is the last on page 0, so the level after it lies on page 1. The flag was used up
    // above and has to be raised again.
    select->showChapterOf(12);
    startScene::movepageView = true;
    app.advance(0.5);
    EXPECT_FALSE(startScene::movepageView);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
}

TEST_F(SelectTest, ReturningFromALevelShowsNewLocksStarsAndRoses) {
    open();
    select->pressLevel(1);
    // Written while the level is on top, so the select has already built its locks and stars from
    // the old values and must replace them.
    store.setString(sk::kUnlock, "110000000000000000000000000000000000000000000000");
    store.setString(sk::kStarnum, "300000000000000000000000000000000000000000000000");
    store.setInteger(sk::kMeigui, 42);
    startScene::backToSelect = true;
    vmq::Director::instance().popScene();
    // The flag is looked at on a timer of about a second, so a shorter wait could read the old
    // label and stars.
    app.advance(1.1);
    EXPECT_FALSE(startScene::backToSelect);
    EXPECT_EQ(select->widgets().roseLabel->getString(), "42");
    EXPECT_EQ(select->starsUnder(2).size(), 3u);
    EXPECT_TRUE(showsFrame(select->starsUnder(1)[2], "xg_star.png"));
}

TEST_F(SelectTest, BackPressedTwicePopsOnceAndSavesTheClock) {
    open();
    selectSceneLayer* bar = select->widgets().topBar;
    // The box is copied before the first tap, and no time passes between the two. A second pop
    // would remove `below` as well, which the check on top() would show.
    const vmq::Rect back = bar->widgets().backButton->getBoundingBox();
    app.tap(back.midX(), back.midY());
    app.tap(back.midX(), back.midY());
    app.advance(0.3);
    EXPECT_EQ(top(), below.get());
    EXPECT_EQ(store.getInteger(sk::kTl, -1), 6);
    EXPECT_NE(store.getInteger(sk::kYear, 0), 0);
}

TEST_F(SelectTest, ABoughtHeartIsAppliedByThisClockOnce) {
    store.setInteger(sk::kMeigui, 50);
    open();
    // Spends a heart first, so that the clock has room for the bought one.
    select->pressLevel(1);
    vmq::Director::instance().popScene();
    app.frames(2);
    startScene::refreshTL = true;
    app.advance(1.05);
    EXPECT_FALSE(startScene::refreshTL);
    EXPECT_EQ(store.getInteger(sk::kMeigui, 0), 30);
    // A heart costs 20 roses, 50 - 20 = 30. These two seconds give the timer further chances to
    // run; applying the purchase again would leave 10.
    app.advance(2.0);
    EXPECT_EQ(store.getInteger(sk::kMeigui, 0), 30);
    EXPECT_EQ(select->clockCopy().tl, 6);
}

}  // namespace
