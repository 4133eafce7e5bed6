// The texts of the level's HUD and boards against the pictures they are written on, with the
// game's own pictures: no count touches its pill's or board's border, counts on like pills
// line up, and the start panel's and the win board's banners are centred on one baseline.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SavedKeys.h"
#include "core/SceneNavigator.h"
#include "engine/asset/FileUtils.h"
#include "level/LevelScenes.h"
#include "overlays/GameLayer.h"
#include "overlays/GameOver.h"
#include "overlays/GameWin.h"
#include "overlays/KSMB.h"
#include "tests/game/LayoutCheck.h"
#include "tests/kit/overlays/PanelTestKit.h"

namespace sk = savedkey;
using namespace layoutcheck;

class PanelTexts : public paneltest::BoardTest {
  protected:
    /// Level `stage` from the game's own files, opened over a stand-in level select.
    GameFunc* level(int stage) {
        vmq::FileUtils::instance().addSearchPath("res");
        app.run(vmq::Scene::create());
        vmq::RefPtr<vmq::Scene> scene = SceneNavigator::buildLevelScene(stage);
        EXPECT_NE(scene, nullptr);
        if (!scene) return nullptr;
        app.run(scene);
        return levelLayerOf(scene);
    }
    void leave() {
        app.director().popScenes(2);
        app.frames(1);
    }
};

// The HUD's counts with every kind of number they show: many roses, the hearts counting down
// or full, and the extreme run's level.
TEST_F(PanelTexts, HudCountsKeepInsideTheirPills) {
    struct Case {
        const char* what;
        bool extreme;
        int roses, countmin, countsec, run;
    };
    const Case cases[] = {
        {"refilling", false, 5000, 2, 29, 0},
        {"full", false, 0, 0, 0, 0},
        {"extreme, first level", true, 12, 0, 0, 0},
        {"extreme, level 37", true, 99999, 0, 0, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.setBool(sk::kMaximum, c.extreme);
        store.setInteger(sk::kMeigui, c.roses);
        store.setInteger(sk::kMaximumDanqianguoguanshu, c.run);
        storeClock(c.countmin, c.countsec);
        GameFunc* g = level(5);
        ASSERT_NE(g, nullptr);
        app.advance(1.5);
        expectTextsClearOfBorders(panel<GameLayer>(), std::string("HUD ") + c.what);
        leave();
    }
}

// "LEVEL n GO!" on the start board, for one and two digits.
TEST_F(PanelTexts, TheStartBannerIsCentredOnOneLine) {
    for (const int stage : {3, 12, 47}) {
        SCOPED_TRACE(stage);
        GameFunc* g = level(stage);
        ASSERT_NE(g, nullptr);
        app.advance(0.3);  // settled, the arm not yet lifting
        const KSMB* start = panel<KSMB>();
        ASSERT_NE(start, nullptr);
        std::vector<const vmq::Node*> line;
        for (const vmq::Node* n : start->children()) {
            if (n != start->board() && n != start->arm()) line.push_back(n);
        }
        expectBannerCentred(line, drawnBox(start->board()).midX(),
                            "start banner " + std::to_string(stage));
        leave();
    }
}

// The win board of a one- and a two-digit level: the banner's words and number centred on one
// baseline, the rose counts inside the board.
TEST_F(PanelTexts, TheWinBannerIsCentredAndItsCountsKeepInside) {
    for (const int stage : {3, 12}) {
        SCOPED_TRACE(stage);
        GameFunc* g = level(stage);
        ASSERT_NE(g, nullptr);
        app.advance(1.5);
        GameFunc::getrose = 12;
        GameFunc::rosenum = 12;
        g->createWinLayer();
        app.advance(0.5);
        const GameWin* win = panel<GameWin>();
        ASSERT_NE(win, nullptr);
        const GameWin::Widgets w = win->widgets();
        std::vector<const vmq::Node*> line{w.leftWord, w.firstDigit, w.rightWord};
        if (w.secondDigit) line.push_back(w.secondDigit);
        expectBannerCentred(line, drawnBox(w.title).midX(), "win banner");
        expectTextsClearOfBorders(win, "win board");
        leave();
    }
}

// The extreme game over in each state of its two counts: both numbers inside their pills and
// in line with each other.
TEST_F(PanelTexts, TheExtremeGameOverCountsSitInTheirPillsInLine) {
    struct Case {
        int run, best;
    };
    for (const Case c : {Case{0, 0}, Case{12, 7}, Case{5, 130}}) {
        SCOPED_TRACE(std::to_string(c.run) + " of " + std::to_string(c.best));
        store.setBool(sk::kMaximum, true);
        store.setInteger(sk::kMaximumDanqianguoguanshu, c.run);
        store.setInteger(sk::kMaxguoguan, c.best);
        GameOver::overSide = true;
        GameFunc* g = level(7);
        ASSERT_NE(g, nullptr);
        app.advance(1.3);
        g->createOverLayer();
        app.advance(0.5);
        const GameOver* over = panel<GameOver>();
        ASSERT_NE(over, nullptr);
        expectTextsClearOfBorders(over, "extreme game over");
        leave();
    }
}
