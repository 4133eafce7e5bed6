// The win and game-over panels' words, numbers and buttons fit their board, measured on the
// real node trees (pictures from res/) once the panel has slid into place: each box is the
// node's content rectangle on screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "PanelTestKit.h"
#include "app/SaveStore.h"
#include "app/SavedKeys.h"
#include "overlays/GameOver.h"
#include "overlays/GameWin.h"
#include "tests/game/LayoutCheck.h"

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

class PanelLayout : public PanelTest {
  protected:
    void maybeShoot(const char* name) {
        if (const char* dir = std::getenv("VMQ_PANEL_SHOTS")) {
            app.screenshot(std::string(dir) + "/" + name + ".png");
        }
    }
};

}  // namespace

// Level 12 won with every rose: the title banner, the level number between its words, the
// rose count and the three stars stay apart and on screen, the buttons apart.
TEST_F(PanelLayout, WinPanelWordsStarsAndButtonsKeepApart) {
    pushBelow();
    GameFunc* g = startLevel(12, paneltest::deadlyLevel());
    ASSERT_NE(g, nullptr);
    GameFunc::getrose = 12;
    GameFunc::rosenum = 12;
    g->createWinLayer();
    app.advance(0.5);
    GameWin* p = panel<GameWin>();
    ASSERT_NE(p, nullptr);
    maybeShoot("win");
    const vmq::Rect screen{0, 0, 540, 304};
    Named words = {{"level word", p->leftWord.get()},      {"level digit", p->firstDigit.get()},
                   {"level word 2", p->rightWord.get()},   {"roses word", p->rosesWord.get()},
                   {"collected", p->collectedLabel.get()}, {"separator", p->separator.get()},
                   {"total", p->totalLabel.get()}};
    if (p->secondDigit) words.push_back({"second digit", p->secondDigit.get()});
    Named all = words;
    for (int k = 0; k < 3; ++k) all.push_back({"star " + std::to_string(k), p->stars[k].get()});
    all.push_back({"portrait", p->target.get()});
    expectApart(all);
    // The banner's words and number stay on its band, inside the folded tails (the band spans
    // the middle 84 % of the banner picture).
    const vmq::Rect banner = drawnBox(p->title);
    const float tail = banner.size.width * 0.08f;
    const vmq::Rect band{banner.minX() + tail, banner.minY(), banner.size.width - 2 * tail,
                         banner.size.height};
    const std::vector<vmq::Node*> onBanner = {p->leftWord.get(), p->rightWord.get(),
                                              p->firstDigit.get(), p->secondDigit.get()};
    for (vmq::Node* n : onBanner) {
        if (!n) continue;
        EXPECT_TRUE(boxInside(drawnBox(n), band))
            << describeBox(drawnBox(n)) << " off the banner's band " << describeBox(band);
    }
    for (const auto& [name, node] : all) {
        EXPECT_TRUE(boxInside(drawnBox(node), screen)) << name << " leaves the screen";
    }
    Named buttons;
    for (auto* item : {p->selectItem.get(), p->restartItem.get(), p->nextItem.get()}) {
        buttons.push_back({"button", item});
    }
    for (auto& w : words) buttons.push_back(w);
    expectApart(buttons);
}

// An extreme run's game over: the run and best pictures with their numbers inside the board,
// the buttons apart from them and from each other, centred on the board.
TEST_F(PanelLayout, ExtremeGameOverButtonsClearTheRunBoxes) {
    store.setBool(sk::kMaximum, true);
    store.setInteger(sk::kMaximumDanqianguoguanshu, 12);
    store.setInteger(sk::kMaxguoguan, 7);
    GameOver::overSide = true;
    pushBelow();
    GameFunc* g = startLevel(7, paneltest::deadlyLevel());
    ASSERT_NE(g, nullptr);
    app.advance(1.3);
    g->createOverLayer();
    app.advance(0.5);
    GameOver* p = panel<GameOver>();
    ASSERT_NE(p, nullptr);
    maybeShoot("extreme_over");
    const vmq::Rect board = insideFrame(drawnBox(p->board));
    const Named boxes = {{"this run", p->currentRun.get()},
                         {"best", p->bestRun.get()},
                         {"home", p->selectItem.get()},
                         {"retry", p->restartItem.get()}};
    expectApart(boxes);
    for (const auto& [name, node] : boxes) {
        EXPECT_TRUE(boxInside(drawnBox(node), board)) << name << " leaves the board";
    }
    // Each number is written on its own box.
    EXPECT_TRUE(boxInside(drawnBox(p->currentLabel), drawnBox(p->currentRun)));
    EXPECT_TRUE(boxInside(drawnBox(p->bestLabel), drawnBox(p->bestRun)));
    const float mid = (drawnBox(p->selectItem).midX() + drawnBox(p->restartItem).midX()) / 2;
    EXPECT_NEAR(mid, board.midX(), 6) << "the two buttons are off-centre";
}
