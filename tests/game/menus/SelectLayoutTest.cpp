// The level select's bar, labels, digits and chapter pictures at their layout places, the page
// dots, the chapter turn for each finished chapter and the heart counter's refill panel.

#include <gtest/gtest.h>

#include <cmath>

#include "core/LevelNumbers.h"
#include "core/SaveStore.h"
#include "core/SavedKeys.h"
#include "engine/director/Director.h"
#include "menus/selectScene.h"
#include "menus/selectSceneLayer.h"
#include "menus/startScene.h"
#include "stamina/BCTL.h"
#include "tests/game/LayoutCheck.h"
#include "tests/kit/menus/MenuTestKit.h"
#include "tests/kit/stamina/FakeWallClock.h"

namespace sk = savedkey;

namespace {

class SelectLayout : public MenuScreenTest {
  protected:
    vmq::RefPtr<vmq::Scene> below;
    selectScene* select = nullptr;

    // Leaves the screen in `select` as a plain pointer. The scene stack keeps it alive, so the
    // pointer is good for as long as the scene stays on the stack.
    void open() {
        select = openLevelSelect(app, below);
        ASSERT_NE(select, nullptr);
    }
};

TEST_F(SelectLayout, TheTopBarHeartAndLabelsSitAtTheirPlaces) {
    open();
    const selectScene::Widgets w = select->widgets();
    ASSERT_NE(w.topBar, nullptr);
    const selectSceneLayer::Widgets bar = w.topBar->widgets();
    const vmq::Size r = bar.roseCounter->getContentSize();
    EXPECT_AT(bar.roseCounter, W / 8, H - r.height * 0.45f / 2 - 9);
    const vmq::Size h = bar.heartCounter->getContentSize();
    EXPECT_AT(bar.heartCounter, W - h.width * 0.45f / 2 - 24, bar.roseCounter->getPosition().y);
    const vmq::Size b = bar.backButton->getContentSize();
    EXPECT_AT(bar.backButton, origin.x + b.width * 0.45f, origin.y + b.height * 0.45f);
    EXPECT_EQ(bar.heartIcon, w.heartIcon);

    const vmq::Size i = w.heartIcon->getContentSize();
    EXPECT_AT(w.heartIcon, W - i.width * 0.45f * 3.94f, H - i.height * 0.55f);
    EXPECT_TRUE(showsFrame(w.heartIcon, "heart6.png"));

    // A full clock shows the full text, placed by its own width.
    EXPECT_EQ(w.countdownLabel->getString(), "满");
    const vmq::Size c = w.countdownLabel->getContentSize();
    const vmq::Vec2 heart = w.heartIcon->getPosition();
    EXPECT_AT(w.countdownLabel, heart.x + c.width * 0.38f, heart.y);
    EXPECT_FLOAT_EQ(w.countdownLabel->getScale(), 0.2f);

    EXPECT_EQ(w.roseLabel->getString(), "0");
    EXPECT_AT(w.roseLabel, W / 7.35f, H - w.roseLabel->getContentSize().height * 0.43f);
    EXPECT_FLOAT_EQ(w.roseLabel->getScale(), 0.2f);
}

TEST_F(SelectLayout, ACountingClockPlacesItsTextByTheCountingRule) {
    // Spent a heart just now: 3:00 left, 5 hearts.
    const kit::ScopedWallClock wall;
    SaveStore& store = currentSaveStore();
    open();
    select->pressLevel(1);
    vmq::Director::instance().popScene();
    app.frames(1);
    vmq::Director::instance().popScene();
    app.frames(1);
    EXPECT_EQ(store.getInteger(sk::kTl, -1), 5);

    vmq::RefPtr<vmq::Scene> scene = selectScene::createScene();
    select = dynamic_cast<selectScene*>(scene->children().front().get());
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->widgets().countdownLabel->getString(), "3:00");
    const vmq::Size c = select->widgets().countdownLabel->getContentSize();
    const vmq::Vec2 heart = select->widgets().heartIcon->getPosition();
    EXPECT_AT(select->widgets().countdownLabel, heart.x + c.width * 0.28f, heart.y);
    // A load that finds exactly 3:00 left counts one heart fewer than are missing.
    EXPECT_EQ(select->clockCopy().tl, 4);
    EXPECT_TRUE(showsFrame(select->widgets().heartIcon, "heart4.png"));
}

TEST_F(SelectLayout, EveryChapterGivesItsOpenButtonsItsOwnPicture) {
    currentSaveStore().setString(sk::kUnlock, std::string(48, '1'));
    open();
    const struct {
        int level;
        const char* picture;
    } cases[] = {{1, "res/selectButton_2_woman.png"},  {12, "res/selectButton_2_woman.png"},
                 {13, "res/selectButton_2_girl.png"},  {24, "res/selectButton_2_girl.png"},
                 {25, "res/selectButton_2_elder.png"}, {37, "res/selectButton_2_gay.png"},
                 {48, "res/selectButton_2_gay.png"}};
    for (const auto& c : cases) {
        EXPECT_EQ(selectScene::chapterPicture(c.level), std::string(c.picture)) << c.level;
        EXPECT_EQ(select->starsUnder(c.level).size(), 3u) << c.level;
    }
}

TEST_F(SelectLayout, DigitsSitOnTheButtonsBottomEdgeAtScaleFourTenths) {
    open();
    for (int n : {7, 31}) {
        const vmq::Button* button = select->levelButton(n);
        const vmq::Rect box = button->getBoundingBox();
        int digits = 0;
        for (vmq::Node* child : button->getParent()->children()) {
            auto* s = dynamic_cast<vmq::Sprite*>(child);
            if (!s || std::abs(s->getPosition().x - box.midX()) > 4.6f) continue;
            if (s->getPosition().y < box.minY() || s->getPosition().y > box.maxY()) continue;
            if (!showsFrame(s, "gk0" + std::to_string(n < 10 ? n : n / 10) + ".png") &&
                !showsFrame(s, "gk0" + std::to_string(n % 10) + ".png")) {
                continue;
            }
            ++digits;
            EXPECT_FLOAT_EQ(s->getScale(), 0.4f);
            EXPECT_NEAR(s->getPosition().y, box.minY() + s->getContentSize().height * 0.43f, 0.01);
            EXPECT_GT(s->getLocalZOrder(), button->getLocalZOrder());
        }
        EXPECT_EQ(digits, n < 10 ? 1 : 2) << n;
    }
}

struct TurnCase {
    int chosen;  // the level started from its chapter's page (0: none)
    int page;    // the page showing afterwards
};

class ChapterTurn : public SelectLayout, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(ChapterTurn, TurnsOnlyAfterAFinishedChapterAndLightsItsDot) {
    open();
    if (GetParam().chosen != 0) select->showChapterOf(GetParam().chosen);
    startScene::movepageView = true;
    app.advance(1.0);
    EXPECT_FALSE(startScene::movepageView);
    const int page = GetParam().page;
    EXPECT_EQ(select->widgets().pageView->getCurrentPageIndex(), page);
    for (int dot = 1; dot <= 5; ++dot) {
        const vmq::Sprite* s = select->widgets().pageDots.at(static_cast<size_t>(dot - 1));
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(showsFile(s, dot == page + 1 ? "select_circle_2.png" : "select_circle_1.png"))
            << dot;
    }
}

INSTANTIATE_TEST_SUITE_P(Chosen, ChapterTurn,
                         ::testing::Values(TurnCase{12, 1}, TurnCase{24, 2}, TurnCase{36, 3},
                                           TurnCase{48, 3}, TurnCase{11, 0}, TurnCase{0, 0}));

// The top bar's counts, full ("满") or counting down, and a four-digit purse: each inside its
// counter, clear of the rim (the level numbers on the buttons too).
TEST_F(SelectLayout, TheTopBarCountsKeepOffTheirCountersRims) {
    for (const bool counting : {false, true}) {
        SCOPED_TRACE(counting ? "counting" : "full");
        currentSaveStore().setInteger(sk::kMeigui, 9999);
        if (counting) {
            currentSaveStore().setInteger(sk::kCountMin, 2);
            currentSaveStore().setInteger(sk::kCountSec, 29);
            currentSaveStore().setInteger(sk::kCMin, 2);
            currentSaveStore().setInteger(sk::kCSec, 29);
        }
        open();
        EXPECT_EQ(select->widgets().countdownLabel->getString() == "满", !counting);
        layoutcheck::expectTextsClearOfBorders(select, "level select");
        app.director().popScene();
        app.frames(1);
    }
}

// A level started from the command line shows its chapter's page at once, two or three pages
// from page 1, whose dot the layout lit: only the shown page's dot is lit.
TEST_F(SelectLayout, APageShownAtOnceLightsOnlyItsOwnDot) {
    open();
    for (const int level : {25, 48, 13, 1}) {
        select->showChapterOf(level);
        app.frames(1);
        const int page = (level - 1) / 12;
        for (int dot = 1; dot <= 5; ++dot) {
            EXPECT_TRUE(showsFile(select->widgets().pageDots.at(static_cast<size_t>(dot - 1)),
                                  dot == page + 1 ? "select_circle_2.png" : "select_circle_1.png"))
                << "level " << level << ", dot " << dot;
        }
    }
}

// Pages turn by keys as well as by dragging: the arrows (and a pad's d-pad) step at once, the
// page keys (wheel notches, shoulders) one turn at a time; the ends hold; an open panel keeps
// the page where it is.
TEST_F(SelectLayout, ArrowsWheelAndShouldersTurnThePages) {
    using vmq::KeyCode;
    open();
    auto page = [&] { return select->widgets().pageView->getCurrentPageIndex(); };
    app.key(KeyCode::Left);
    EXPECT_EQ(page(), 0) << "the first page holds";
    app.key(KeyCode::Right);
    app.key(KeyCode::Right);
    EXPECT_EQ(page(), 2) << "arrows step on while the page is turning";
    app.advance(1.0);
    app.key(KeyCode::PageDown);
    app.key(KeyCode::PageDown);  // a second notch of one swipe, mid-turn
    EXPECT_EQ(page(), 3);
    app.advance(1.0);
    app.key(KeyCode::PageDown);
    EXPECT_EQ(page(), 4) << "the player's levels follow chapter 4";
    app.advance(1.0);
    app.key(KeyCode::PageDown);
    EXPECT_EQ(page(), 4) << "the last page holds";
    app.key(KeyCode::PageUp);
    app.advance(1.0);
    app.key(KeyCode::PageUp);
    app.advance(1.0);
    EXPECT_EQ(page(), 2);
    EXPECT_FALSE(select->widgets().pageView->isTurning());

    select->openRefill();
    app.frames(1);
    app.key(KeyCode::Right);
    app.advance(1.0);
    EXPECT_EQ(page(), 2) << "the refill panel is open";
}

TEST_F(SelectLayout, TheHeartCounterOpensTheRefillPanelAfterItsSqueeze) {
    open();
    const vmq::Rect box = select->widgets().topBar->widgets().heartCounter->getBoundingBox();
    app.tap(box.midX(), box.midY());
    int panels = 0;
    for (vmq::Node* c : select->children()) panels += dynamic_cast<BCTL*>(c) != nullptr;
    EXPECT_EQ(panels, 0);  // still squeezing
    app.advance(0.15);
    for (vmq::Node* c : select->children()) panels += dynamic_cast<BCTL*>(c) != nullptr;
    EXPECT_EQ(panels, 1);
    EXPECT_NEAR(select->widgets().topBar->widgets().heartCounter->getScale(), 0.45f, 0.001f);
}

}  // namespace
