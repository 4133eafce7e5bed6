// The win board against its rules: progress by the chapter gates and the heart given back (saved
// by the arrival just before), the star pictures of this attempt, and where the board comes to
// rest.

#include <string>

#include "core/LevelNumbers.h"
#include "core/SavedKeys.h"
#include "level/GameFunc.h"
#include "overlays/GameWin.h"
#include "overlays/WinRecord.h"
#include "stamina/WallClock.h"
#include "tests/kit/overlays/PanelTestKit.h"

namespace sk = savedkey;
using paneltest::BoardTest;

namespace {

// Builds a star record with one digit per level: stars(10, 3) is ten '3's followed by '0's, a sum
// of 30. each must stay within 0 to 9 to remain a single digit, and firstLevels within the
// record's length, or the string would grow.
std::string stars(int firstLevels, int each) {
    std::string s(sk::kStarnumLength, '0');
    s.replace(0, static_cast<size_t>(firstLevels), static_cast<size_t>(firstLevels),
              static_cast<char>('0' + each));
    return s;
}

// Builds an unlock record with one flag per level: openUpTo(11) is eleven '1's and then '0's.
std::string openUpTo(int level) {
    std::string u(sk::kLevelCount, '0');
    u.replace(0, static_cast<size_t>(level), static_cast<size_t>(level), '1');
    return u;
}

}  // namespace

class WinBoard : public BoardTest {
  protected:
    // The board as the arrival leaves it: the win saved first, then the board opened.
    GameWin* win(int level) {
        (void)winrecord::saveWin(store, currentWallClock(), level, GameFunc::getrose,
                                 GameFunc::rosenum);
        vmq::Scene* scene = openLevelStandIn();
        auto p = GameWin::create(level);
        EXPECT_NE(p, nullptr);
        p->initlevelLabel();
        scene->addChild(p);
        return p.get();
    }
};

TEST_F(WinBoard, OpensLevelsByTheChapterGates) {
    // The sums decide the rows at a chapter's end. Twelve levels at 2 stars make 24; raising six
    // to 3 gives 30 and opens 13, while raising four and level 12 gives 29 and leaves it shut.
    // Likewise 72 - 12 = 60 opens 25, and 108 - 19 = 89 keeps 37 shut. Stars alone are not enough:
    // with 33 but level 12 still shut, 13 stays shut. Inside a chapter the next level opens
    // whatever the sum.
    const struct {
        const char* what;
        int level;
        std::string starnum;
        std::string unlockBefore;
        std::vector<int> openAfter;    // levels that must be open (1-based)
        std::vector<int> closedAfter;  // levels that must stay shut
    } cases[] = {
        // 12 levels of chapter one with 2 and 3 stars (30 in total): 11 opens 12 and 13.
        {"11 with 30", 11, stars(10, 3), openUpTo(11), {12, 13}, {14}},
        // Level 12 already holds its 3 stars, so its win leaves the sum at 29.
        {"12 with 29",
         12,
         stars(12, 2).replace(0, 4, "3333").replace(11, 1, "3"),
         openUpTo(12),
         {},
         {13}},
        {"replay to 30", 5, stars(12, 2).replace(0, 6, "333333"), openUpTo(12), {6, 13}, {14}},
        {"replay, 12 still shut", 5, stars(11, 3), openUpTo(5), {6}, {12, 13}},
        {"24 with 60",
         24,
         stars(24, 3).replace(0, 12, std::string(12, '2')),
         openUpTo(24),
         {25},
         {26}},
        {"36 with 89",
         36,
         stars(36, 3).replace(0, 19, std::string(19, '2')),
         openUpTo(36),
         {},
         {37}},
        {"an inside level", 30, stars(0, 0), openUpTo(30), {31}, {32}},
        {"48", 48, stars(48, 3), openUpTo(48), {48}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store.setString(sk::kStarnum, c.starnum);
        store.setString(sk::kUnlock, c.unlockBefore);
        // One rose of one counts as a full collection and earns 3 stars, so a level that already
        // holds 3 adds nothing to the sum.
        GameFunc::getrose = GameFunc::rosenum = 1;
        win(c.level);
        const std::string u = store.getString(sk::kUnlock, "");
        // Checked before the loops index into the string.
        ASSERT_EQ(u.size(), 48u);
        for (int l : c.openAfter) EXPECT_EQ(u[levelplay::levelSlot(l)], '1') << "level " << l;
        for (int l : c.closedAfter) EXPECT_EQ(u[levelplay::levelSlot(l)], '0') << "level " << l;
        // There is no level after 48, so the unlock record must come back unchanged; what the win
        // sets instead is the flag checked next.
        if (c.level == 48) {
            EXPECT_EQ(u, c.unlockBefore);
        }
        EXPECT_EQ(store.getBool(sk::kMaximumEnable, false), c.level == 48);
        app.director().popScenes(2);
        app.frames(1);
        store.setBool(sk::kMaximumEnable, false);
    }
}

TEST_F(WinBoard, StarPicturesAndScaleFollowThisAttempt) {
    // One rose is enough for a first star, three of four give two, and only a full collection
    // gives three; exactly half, as 2 of 4 or 1 of 2, still gives one. With 0 of 0 nothing is
    // earned, although the two counts are equal. The scale depends on the stars earned and applies
    // to all three pictures, earned or not.
    const struct {
        int got, placed, earned;
        float scale;
    } cases[] = {
        {0, 4, 0, 0.55f}, {0, 0, 0, 0.55f}, {1, 4, 1, 0.45f}, {2, 4, 1, 0.45f},
        {3, 4, 2, 0.5f},  {4, 4, 3, 0.5f},  {1, 2, 1, 0.45f}, {1, 1, 3, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.got << " of " << c.placed);
        GameFunc::getrose = c.got;
        GameFunc::rosenum = c.placed;
        GameWin* p = win(5);
        for (size_t i = 0; i < 3; ++i) {
            // Stars fill from index 0: with 2 earned, pictures 0 and 1 are lit and 2 is the empty
            // one.
            const bool earned = static_cast<int>(i) < c.earned;
            EXPECT_TRUE(shows(p->widgets().stars[i], earned ? "jsmb_xx.png" : "jsmb_xx_1.png"))
                << i;
            EXPECT_FLOAT_EQ(p->widgets().stars[i]->getScale(), c.scale) << i;
        }
        EXPECT_EQ(p->widgets().collectedLabel->getString(), std::to_string(c.got));
        EXPECT_EQ(p->widgets().totalLabel->getString(), std::to_string(c.placed));
        app.director().popScenes(2);
        app.frames(1);
    }
}

TEST_F(WinBoard, StarsSitOnTheBoardTheMiddleOneHigher) {
    GameFunc::getrose = GameFunc::rosenum = 2;
    GameWin* p = win(7);
    const vmq::Rect b = p->widgets().board->getBoundingBox();
    const float fx[3] = {0.25f, 0.5f, 0.75f};
    // Fractions are measured down from the board's top edge, so the smaller one is higher: on a
    // board 200 high the outer stars lie 50 below the top and the middle one 40.
    const float fy[3] = {0.25f, 0.2f, 0.25f};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(p->widgets().stars[i]->getPosition().x, b.minX() + b.size.width * fx[i], 0.01)
            << i;
        EXPECT_NEAR(p->widgets().stars[i]->getPosition().y, b.maxY() - b.size.height * fy[i], 0.01)
            << i;
    }
}

TEST_F(WinBoard, ComesToRestJustBelowTheMiddleAndClosesOffTheTop) {
    GameFunc::getrose = GameFunc::rosenum = 1;
    GameWin* p = win(3);
    const float ch = p->widgets().board->getContentSize().height;
    const float startY = p->widgets().board->getPosition().y;
    // The start uses 0.4 of the content height and the travel 0.45, so the two do not cancel: the
    // board rests 0.025 of its height below the middle. At a height of 400 it starts H() + 80
    // above the middle, travels H() + 90 and stops 10 below.
    EXPECT_NEAR(startY, H() / 2 + H() + ch * 0.4f / 2, 0.01);
    app.advance(0.2);
    EXPECT_NEAR(p->widgets().board->getPosition().y, startY - (H() + ch * 0.45f / 2), 0.01);
    EXPECT_LT(p->widgets().board->getPosition().y, H() / 2);
    // Every node travelled with the board.
    EXPECT_NEAR(p->widgets().title->getPosition().y - p->widgets().board->getPosition().y,
                p->widgets().board->getBoundingBox().size.height / 2 + 5, 0.01);
}

TEST_F(WinBoard, TheHeartComesBackOnTheRefundRule) {
    // A win takes three minutes off the stored clock and keeps the seconds, so 4:30 becomes 1:30.
    // With less than three minutes on it, as at 0:30, the clock stays as it is and never goes
    // negative.
    const struct {
        int countmin, countsec, afterMin, afterSec;
    } cases[] = {{4, 30, 1, 30}, {9, 5, 6, 5}, {0, 30, 0, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.countmin);
        // Has to come before win(), whose save works from the stored clock.
        storeClock(c.countmin, c.countsec);
        GameFunc::getrose = GameFunc::rosenum = 1;
        win(2);
        EXPECT_EQ(store.getInteger(sk::kCountMin, -99), c.afterMin);
        EXPECT_EQ(store.getInteger(sk::kCountSec, -99), c.afterSec);
        app.director().popScenes(2);
        app.frames(1);
    }
}
