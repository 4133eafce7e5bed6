// The win and game-over panels' words, numbers and buttons fit their board, measured on the
// real node trees (pictures from res/) once the panel has slid into place: each box is the
// node's content rectangle on screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/RoseCount.h"
#include "core/SaveStore.h"
#include "core/SavedKeys.h"
#include "overlays/GameLayer.h"
#include "overlays/GameOver.h"
#include "overlays/GamePause.h"
#include "overlays/GameWin.h"
#include "overlays/fiveStageLayer.h"
#include "stamina/BCTL.h"
#include "tests/game/LayoutCheck.h"
#include "tests/kit/overlays/PanelTestKit.h"

namespace sk = savedkey;
using paneltest::PanelTest;

namespace {

using namespace layoutcheck;

using Named = std::vector<std::pair<std::string, vmq::Node*>>;

/// Every pair of `items` apart.
void expectApart(const Named& items) {
    for (size_t i = 0; i < items.size(); ++i) {
        for (size_t j = i + 1; j < items.size(); ++j) {
            const vmq::Rect a = drawnBox(items[i].second), b = drawnBox(items[j].second);
            EXPECT_FALSE(boxesCross(a, b)) << items[i].first << " " << describeBox(a) << " crosses "
                                           << items[j].first << " " << describeBox(b);
        }
    }
}

}  // namespace

class PanelLayout : public PanelTest {
  protected:
    void maybeShoot(const char* name) {
        if (const char* dir = std::getenv("VMQ_PANEL_SHOTS")) {
            app.screenshot(std::string(dir) + "/" + name + ".png");
        }
    }
    // `board` over a stand-in level, as the level adds its boards to its scene; returns it.
    template <class Board>
    Board* overStandIn(vmq::RefPtr<Board> board) {
        if (!board) return nullptr;
        openLevelStandIn()->addChild(board);
        return board.get();
    }
};

// Level 12 won with every rose: the title banner, the level number between its words, the
// rose count and the three stars stay apart and on screen, the buttons apart.
TEST_F(PanelLayout, WinPanelWordsStarsAndButtonsKeepApart) {
    RoseCount::getrose = 12;
    RoseCount::rosenum = 12;
    vmq::RefPtr<GameWin> win = GameWin::create(12);
    ASSERT_NE(win, nullptr);
    win->initlevelLabel();
    GameWin* p = overStandIn(win);
    app.advance(0.5);
    maybeShoot("win");
    const vmq::Rect screen{0, 0, 540, 304};
    Named words = {
        {"level word", p->widgets().leftWord},      {"level digit", p->widgets().firstDigit},
        {"level word 2", p->widgets().rightWord},   {"roses word", p->widgets().rosesWord},
        {"collected", p->widgets().collectedLabel}, {"separator", p->widgets().separator},
        {"total", p->widgets().totalLabel}};
    if (p->widgets().secondDigit) words.push_back({"second digit", p->widgets().secondDigit});
    Named all = words;
    for (size_t k = 0; k < 3; ++k)
        all.push_back({"star " + std::to_string(k), p->widgets().stars[k]});
    all.push_back({"portrait", p->widgets().target});
    expectApart(all);
    // The banner's words and number stay on its band, inside the folded tails (the band spans
    // the middle 84 % of the banner picture).
    const vmq::Rect banner = drawnBox(p->widgets().title);
    const float tail = banner.size.width * 0.08f;
    const vmq::Rect band{banner.minX() + tail, banner.minY(), banner.size.width - 2 * tail,
                         banner.size.height};
    const std::vector<vmq::Node*> onBanner = {p->widgets().leftWord, p->widgets().rightWord,
                                              p->widgets().firstDigit, p->widgets().secondDigit};
    for (vmq::Node* n : onBanner) {
        if (!n) continue;
        EXPECT_TRUE(boxInside(drawnBox(n), band))
            << describeBox(drawnBox(n)) << " off the banner's band " << describeBox(band);
    }
    for (const auto& [name, node] : all) {
        EXPECT_TRUE(boxInside(drawnBox(node), screen)) << name << " leaves the screen";
    }
    Named buttons;
    for (auto* item : {p->widgets().selectItem, p->widgets().restartItem, p->widgets().nextItem}) {
        buttons.push_back({"button", item});
    }
    for (auto& w : words) buttons.push_back(w);
    expectApart(buttons);
}

// An extreme run's game over in each state (no record yet, a new record with its badge, a
// long best, the share button shown): the run and best pictures with their numbers inside the
// board, the buttons at their places (home in the first of three slots across the board, retry
// in the middle) and apart from them and from each other.
TEST_F(PanelLayout, ExtremeGameOverButtonsClearTheRunBoxes) {
    struct Case {
        int run, best;
        bool share;
    };
    const Case cases[] = {{0, 0, false}, {12, 7, false}, {5, 130, true}, {99, 98, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.run) + " of " + std::to_string(c.best));
        store.setBool(sk::kMaximum, true);
        store.setInteger(sk::kMaximumDanqianguoguanshu, c.run);
        store.setInteger(sk::kMaxguoguan, c.best);
        GameOver::overSide = true;
        vmq::RefPtr<GameOver> over = GameOver::create(7);
        ASSERT_NE(over, nullptr);
        over->initSpr();
        GameOver* p = overStandIn(over);
        app.advance(0.5);
        const GameOver::Widgets w = p->widgets();
        w.shareItem->setVisible(c.share);
        if (c.run == 12) maybeShoot("extreme_over");
        const vmq::Rect board = insideFrame(drawnBox(w.board));
        Named boxes = {{"this run", w.currentRun},
                       {"best", w.bestRun},
                       {"home", w.selectItem},
                       {"retry", w.restartItem},
                       {"picture", w.failPicture}};
        if (w.newRecord->isVisible()) boxes.push_back({"new record", w.newRecord});
        if (c.share) boxes.push_back({"share", w.shareItem});
        expectApart(boxes);
        for (const auto& [name, node] : boxes) {
            if (node == w.shareItem) continue;  // it hangs on the board's lower edge
            EXPECT_TRUE(boxInside(drawnBox(node), board)) << name << " leaves the board";
        }
        EXPECT_TRUE(boxInside(drawnBox(w.currentLabel), drawnBox(w.currentRun)));
        EXPECT_TRUE(boxInside(drawnBox(w.bestLabel), drawnBox(w.bestRun)));
        const vmq::Rect b = w.board->getBoundingBox();
        const float homeW = w.selectItem->getContentSize().width * 0.45f;
        const float gap = ((b.size.width - 10) - homeW * 3) / 3;
        EXPECT_NEAR(w.selectItem->getPosition().x, b.minX() + 5 + gap + homeW / 2, 0.01f);
        EXPECT_NEAR(w.restartItem->getPosition().x, W() / 2, 0.01f);
        app.director().popScenes(2);
        app.frames(1);
    }
}

// The level's HUD with 5000 roses and the hearts refilling, and the panels opened over a
// level (pause, refill, game over, chapter end): each count inside its counter or board,
// none crossing another text or a button.
TEST_F(PanelLayout, HudAndLevelPanelsKeepTheirNumbersInside) {
    store.setInteger(sk::kMeigui, 5000);
    storeClock(2, 29);  // two hearts short: the HUD counts down
    // The counts of a level without roses, as its HUD shows them (an earlier test may have
    // left others).
    RoseCount::getrose = RoseCount::rosenum = 0;
    GameLayer* hud = overStandIn(GameLayer::create());
    ASSERT_NE(hud, nullptr);
    app.advance(1.3);
    ASSERT_TRUE(hud->widgets().clockLabel->getString() != "0:00" &&
                hud->widgets().clockLabel->getString().find(':') != std::string::npos)
        << "the hearts are not refilling: " << hud->widgets().clockLabel->getString();
    const vmq::Rect screen{0, 0, 540, 304};
    expectTextsFit(hud, screen, "HUD");
    EXPECT_TRUE(
        boxInside(drawnBox(hud->widgets().roseLabel), drawnBox(hud->widgets().roseCounter)));
    EXPECT_TRUE(
        boxInside(drawnBox(hud->widgets().clockLabel), drawnBox(hud->widgets().heartCounter)));
    EXPECT_FALSE(
        boxesCross(drawnBox(hud->widgets().clockLabel), drawnBox(hud->widgets().heartSprite)));

    vmq::RefPtr<BCTL> refill = BCTL::create();
    app.scene()->addChild(refill);
    app.advance(0.5);
    maybeShoot("refill");
    for (auto* item : {refill->widgets().addOneButton, refill->widgets().fillButton}) {
        EXPECT_TRUE(boxInside(drawnBox(item), insideFrame(drawnBox(refill->widgets().board))))
            << "refill button leaves the board " << describeBox(drawnBox(item));
        // A refused press shakes the button 4 points either way: still on the board.
        for (const float dx : {-4.0f, 4.0f}) {
            const vmq::Vec2 at = item->getPosition();
            item->setPositionX(at.x + dx);
            EXPECT_TRUE(boxInside(drawnBox(item), insideFrame(drawnBox(refill->widgets().board))))
                << "refill button shaken " << dx << " leaves the board "
                << describeBox(drawnBox(item));
            item->setPosition(at);
        }
    }
    expectApart({{"+1", refill->widgets().addOneButton},
                 {"full", refill->widgets().fillButton},
                 {"close", refill->widgets().closeButton}});
    refill->removeFromParent();

    vmq::RefPtr<GameOver> lost = GameOver::create(3);
    ASSERT_NE(lost, nullptr);
    lost->initSpr();
    app.scene()->addChild(lost);
    app.advance(0.5);
    GameOver* over = lost.get();
    maybeShoot("over");
    const Named overParts = {{"title", over->widgets().title},
                             {"failure text", over->widgets().failText},
                             {"failure picture", over->widgets().failPicture},
                             {"home", over->widgets().selectItem},
                             {"retry", over->widgets().restartItem}};
    expectApart(overParts);
}

TEST_F(PanelLayout, PausePanelButtonsKeepApartOnTheBoard) {
    GamePause* pause = overStandIn(GamePause::create(12));
    ASSERT_NE(pause, nullptr);
    app.advance(0.4);
    maybeShoot("pause");
    const vmq::Rect board = insideFrame(drawnBox(pause->widgets().board));
    for (const auto* item : {pause->widgets().effectItem, pause->widgets().musicItem,
                             pause->widgets().selectItem, pause->widgets().restartItem}) {
        EXPECT_TRUE(boxInside(drawnBox(item), board)) << "pause button leaves the board";
    }
    expectApart({{"continue", pause->widgets().continueSprite},
                 {"effects", pause->widgets().effectItem},
                 {"music", pause->widgets().musicItem},
                 {"home", pause->widgets().selectItem},
                 {"retry", pause->widgets().restartItem}});
}

TEST_F(PanelLayout, ChapterPanelPicturesKeepApartOnTheBoard) {
    auto chapter = fiveStageLayer::create(12);
    ASSERT_NE(chapter, nullptr);
    chapter->setPosition(0, app.director().visibleSize().height);
    chapter->initspr();
    overStandIn(chapter);
    app.advance(0.4);
    maybeShoot("chapter");
    expectApart({{"title", chapter->widgets().title},
                 {"story", chapter->widgets().story},
                 {"text", chapter->widgets().text},
                 {"button", chapter->widgets().button}});
    for (vmq::Node* n :
         {chapter->widgets().story, chapter->widgets().text, chapter->widgets().button}) {
        EXPECT_TRUE(boxInside(drawnBox(n), insideFrame(drawnBox(chapter->widgets().board))))
            << "chapter panel picture leaves the board " << describeBox(drawnBox(n));
    }
}
