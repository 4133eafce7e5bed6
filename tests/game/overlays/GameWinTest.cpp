#include <gtest/gtest.h>

#include "core/RoseCount.h"
#include "core/SavedKeys.h"
#include "engine/asset/SpriteFrameCache.h"
#include "menus/startScene.h"
#include "overlays/GameWin.h"
#include "overlays/WinRecord.h"
#include "overlays/fiveStageLayer.h"
#include "stamina/BCTL.h"
#include "stamina/WallClock.h"
#include "tests/kit/overlays/PanelTestKit.h"

using namespace paneltest;
namespace sk = savedkey;

namespace {

// An unlock record of 48 places with the first `n` levels open; index i stands for level i + 1.
// `n` must lie in 0 to 48, since a larger one turns the zero count into a huge size_t.
std::string ones(int n) {
    return std::string(static_cast<size_t>(n), '1') + std::string(static_cast<size_t>(48 - n), '0');
}

// A star record whose first `levels` places sum to `sum` (threes, then the rest).
std::string starRecord(int sum, int levels = 12) {
    // 29 gives nine threes and a two, 30 gives ten threes. A sum above three times `levels` is cut
    // without notice.
    std::string r(50, '0');
    for (size_t i = 0; static_cast<int>(i) < levels && sum > 0; ++i) {
        const int s = sum >= 3 ? 3 : sum;
        r[i] = static_cast<char>('0' + s);
        sum -= s;
    }
    return r;
}

}  // namespace

class WinPanel : public PanelTest {
  protected:
    // The win board of `stage` over a stand-in level, won with `got` of `placed` roses: the
    // win saved first, as the arrival saves it, then the board opened.
    GameWin* win(int stage, int got = 1, int placed = 1) {
        RoseCount::getrose = got;
        RoseCount::rosenum = placed;
        (void)winrecord::saveWin(store, currentWallClock(), stage, got, placed);
        won = openLevelStandIn();
        auto p = GameWin::create(stage);
        if (!p) return nullptr;
        p->initlevelLabel();
        // The scene keeps the board alive from here; `p` is released on return, so the raw pointer
        // is good only while `won` holds the board.
        won->addChild(p);
        app.frames(1);
        return p.get();
    }
    vmq::Scene* won = nullptr;
};

TEST_F(WinPanel, RecordsProgressByTheChapterGates) {
    // `unlock` and `stars` are what the store holds before the win. The first rows stand on either
    // side of the gate to level 13, the later ones try those after 24 and 36 with 60 and 90 stars,
    // and level 48 has no next level to open.
    const struct {
        int level;
        std::string unlock, stars, expected;
    } cases[] = {
        {11, ones(11), starRecord(30), ones(13)},  // opens 12 and, with 30 stars, 13
        {11, ones(11), starRecord(29), ones(12)},
        {12, ones(12), starRecord(29), ones(12)},  // a chapter's end opens nothing by itself
        {12, ones(12), starRecord(30), ones(13)},
        {5, ones(12), starRecord(30), ones(13)},  // a replay that lifts the sum to 30
        {5, ones(6), starRecord(30), ones(6)},    // ... but only once level 12 is open
        {24, ones(24), starRecord(60, 24), ones(25)},
        {30, ones(36), starRecord(90, 36), ones(37)},
        {48, ones(48), starRecord(0), ones(48)},
    };
    for (const auto& c : cases) {
        store.clear();
        store.setString(sk::kUnlock, c.unlock);
        store.setString(sk::kStarnum, c.stars);
        // No roses: the win adds no stars, so the gates see the record's sum as given.
        ASSERT_NE(win(c.level, 0, 1), nullptr);
        EXPECT_EQ(store.getString(sk::kUnlock, ""), c.expected) << "level " << c.level;
        EXPECT_EQ(store.getBool(sk::kMaximumEnable, false), c.level == 48);
        app.director().popScenes(2);
        app.frames(1);
    }
}

TEST_F(WinPanel, AShortUnlockRecordIsCompletedNotOverrun) {
    // The win of level 7 writes level 8's place, index 7, beyond these two characters, so indexes
    // 2 to 6 have to be filled with zeros first.
    store.setString(sk::kUnlock, "11");
    ASSERT_NE(win(7), nullptr);
    EXPECT_EQ(store.getString(sk::kUnlock, ""), "11000001" + std::string(40, '0'));
}

TEST_F(WinPanel, GivesBackTheHeartTheLevelCost) {
    // Three minutes of clock stand for one heart: 17:00 drops to 14:00 and the count goes from 5 -
    // 17 / 3 = 0 to 1. A clock at 0:00 stays there, yet the count still rises from 5 to 6.
    const struct {
        int countmin, countsec, afterMin, afterSec, hearts;
    } cases[] = {
        {4, 30, 1, 30, 5},
        // One or two whole minutes: stored negative, which every screen reads as full, so the
        // heart this level cost still comes back.
        {2, 30, -1, 30, 6},
        {17, 0, 14, 0, 1},
        {0, 0, 0, 0, 6},
    };
    for (const auto& c : cases) {
        below = pushBelow();
        GameFunc* g = startLevel(3, deadlyLevel());
        storeClock(c.countmin, c.countsec);
        store.setInteger(sk::kTl, 5 - c.countmin / 3);
        g->createWinLayer();
        EXPECT_EQ(store.getInteger(sk::kCountMin, 0), c.afterMin) << c.countmin;
        EXPECT_EQ(store.getInteger(sk::kCountSec, 0), c.afterSec) << c.countmin;
        EXPECT_EQ(store.getInteger(sk::kTl, 0), c.hearts) << c.countmin;
        app.director().popScenes(2);
        app.frames(1);
    }
}

TEST_F(WinPanel, ShowsThisAttemptsStars) {
    // Exactly half, 1 of 2, earns one star while 3 of 5 earns two; 0 of 0 earns none, although
    // nothing was missed. The scale follows the number earned and is the same for all three stars,
    // lit or not.
    const struct {
        int got, placed, earned;
        float scale;
    } cases[] = {{0, 5, 0, 0.55f}, {2, 5, 1, 0.45f}, {1, 2, 1, 0.45f},
                 {3, 5, 2, 0.5f},  {5, 5, 3, 0.5f},  {0, 0, 0, 0.55f}};
    for (const auto& c : cases) {
        GameWin* p = win(3, c.got, c.placed);
        ASSERT_NE(p, nullptr);
        for (size_t i = 0; i < 3; ++i) {
            const bool earned = static_cast<int>(i) < c.earned;
            EXPECT_TRUE(shows(p->widgets().stars[i], earned ? "jsmb_xx.png" : "jsmb_xx_1.png"))
                << c.got << "/" << c.placed << " star " << i;
            EXPECT_FLOAT_EQ(p->widgets().stars[i]->getScale(), c.scale);
        }
        EXPECT_GT(p->widgets().stars[1]->getPosition().y, p->widgets().stars[0]->getPosition().y);
        EXPECT_EQ(p->widgets().collectedLabel->getString(), std::to_string(c.got));
        EXPECT_EQ(p->widgets().totalLabel->getString(), std::to_string(c.placed));
        app.director().popScenes(2);
        app.frames(1);
    }
}

TEST_F(WinPanel, NextSpendsAHeartAndStartsTheFollowingLevel) {
    GameWin* p = win(3);
    // Set after win(), so the tap starts from a known clock whatever the win saved. The heart
    // spent then adds three minutes, 3 to 6.
    storeClock(3, 0);
    app.advance(0.2);
    tapOn(p->widgets().nextItem);
    app.advance(0.15);
    ASSERT_NE(running(), nullptr);
    EXPECT_EQ(running()->state().stage, 4);
    EXPECT_EQ(store.getInteger(sk::kCountMin, 0), 6);
}

TEST_F(WinPanel, NextWithoutHeartsOpensTheRefillBoardAndTheBoardStaysUsable) {
    GameWin* p = win(3);
    app.advance(0.2);
    storeClock(16, 0);
    tapOn(p->widgets().nextItem);
    app.advance(0.15);
    EXPECT_EQ(app.scene(), won);
    ASSERT_NE(panel<BCTL>(), nullptr);
    // The refused press must not use up the board's one action: with the refill board gone, the
    // select button still has to leave the level.
    panel<BCTL>()->removeFromParent();
    tapOn(p->widgets().selectItem);
    app.advance(0.4);
    EXPECT_EQ(app.scene(), below);
}

TEST_F(WinPanel, OnceOneButtonActsTheOthersDoNothing) {
    GameWin* p = win(3);
    app.advance(0.2);
    storeClock(3, 0);
    // The first tap claims the board. A later one getting through would move the clock from 3 to 6
    // or end on another scene.
    tapOn(p->widgets().selectItem);
    tapOn(p->widgets().restartItem);
    tapOn(p->widgets().nextItem);
    app.advance(0.4);
    EXPECT_EQ(app.scene(), below);
    EXPECT_EQ(store.getInteger(sk::kCountMin, 0), 3);  // no heart spent
}

TEST_F(WinPanel, TheChapterEndOpensTheChapterBoardWithoutAHeart) {
    GameWin* p = win(12);
    app.advance(0.2);
    // From 0:00 a spent heart would show at once as 3 minutes.
    storeClock(0, 0);
    tapOn(p->widgets().nextItem);
    app.advance(0.1);
    fiveStageLayer* chapter = panel<fiveStageLayer>();
    ASSERT_NE(chapter, nullptr);
    EXPECT_EQ(chapter->shownLevel(), 12);
    EXPECT_EQ(store.getInteger(sk::kCountMin, 0), 0);
    EXPECT_NE(panel<GameWin>(), nullptr);
}

TEST_F(WinPanel, BlocksTheLevelAndTheHud) {
    below = pushBelow();
    GameFunc* g = startLevel(3, deadlyLevel());
    ASSERT_NE(g, nullptr);
    g->createWinLayer();
    app.frames(1);
    ASSERT_NE(panel<GameWin>(), nullptr);
    app.advance(0.2);
    app.tap(500, 290);  // where the HUD's pause button sits
    // Time enough for a pause board to slide in and stop the engine, had the tap got through.
    app.advance(0.3);
    EXPECT_EQ(g->state().pauseLayer.get(), nullptr);
    EXPECT_FALSE(app.director().isPaused());
}
