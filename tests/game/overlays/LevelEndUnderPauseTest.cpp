// A level that ends while the pause board is still sliding in: the win or game-over board must
// come down and work, not freeze half-way under an engine paused by the pause board's slide.

#include "core/SavedKeys.h"
#include "core/SceneNavigator.h"
#include "engine/asset/FileUtils.h"
#include "level/GameFunc.h"
#include "level/LevelScenes.h"
#include "overlays/GameOver.h"
#include "overlays/GamePause.h"
#include "overlays/GameWin.h"
#include "stamina/BCTL.h"
#include "tests/kit/overlays/PanelTestKit.h"

using paneltest::BoardTest;

class LevelEndUnderPause : public BoardTest {
  protected:
    GameFunc* level() {
        vmq::FileUtils::instance().addSearchPath("res");
        auto screen = vmq::Scene::create();
        app.run(screen);
        vmq::RefPtr<vmq::Scene> scene = SceneNavigator::buildLevelScene(2);
        EXPECT_NE(scene, nullptr);
        app.run(scene);
        return levelLayerOf(scene);
    }
    template <class T>
    int count() {
        int n = 0;
        for (vmq::Node* c : app.scene()->children()) n += dynamic_cast<T*>(c) ? 1 : 0;
        return n;
    }
};

TEST_F(LevelEndUnderPause, TheEndBoardComesDownAndTheEngineRuns) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "died");
        GameFunc* g = level();
        ASSERT_NE(g, nullptr);
        app.advance(1.5);  // the start board has gone
        g->createPauseLayer();
        app.advance(0.05);  // the pause board is still sliding in
        ASSERT_FALSE(app.director().isPaused());
        GameOver::man = true;
        if (won) {
            g->createWinLayer();
        } else {
            g->createOverLayer();
        }
        app.advance(0.4);
        EXPECT_FALSE(app.director().isPaused());
        EXPECT_EQ(count<GamePause>(), 0);
        vmq::Sprite* board = nullptr;
        for (vmq::Node* c : app.scene()->children()) {
            if (auto* w = dynamic_cast<GameWin*>(c)) board = w->widgets().board;
            if (auto* o = dynamic_cast<GameOver*>(c)) board = o->widgets().board;
        }
        ASSERT_NE(board, nullptr);
        // At rest on the screen, not stopped above it.
        EXPECT_LT(board->getPosition().y, H() / 2 + 1);
        app.director().popScenes(2);
        app.frames(1);
    }
}

// The pause button tapped in the last 0.1 s before the end board: its press ends with the win
// or game-over board up, and no pause board may open over it.
TEST_F(LevelEndUnderPause, APauseTapJustBeforeTheEndBoardOpensNoPauseBoard) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "died");
        GameFunc* g = level();
        ASSERT_NE(g, nullptr);
        app.advance(1.5);
        tapOn(g->state().hudPauseButton.get());
        GameOver::man = true;
        if (won) {
            g->createWinLayer();
        } else {
            g->createOverLayer();
        }
        app.advance(0.4);
        EXPECT_EQ(count<GamePause>(), 0);
        EXPECT_FALSE(app.director().isPaused());
        app.director().popScenes(2);
        app.frames(1);
    }
}

TEST_F(LevelEndUnderPause, ContinueWorksOverLevelOnesHint) {
    vmq::FileUtils::instance().addSearchPath("res");
    auto screen = vmq::Scene::create();
    app.run(screen);
    vmq::RefPtr<vmq::Scene> scene = SceneNavigator::buildLevelScene(1);
    ASSERT_NE(scene, nullptr);
    app.run(scene);
    GameFunc* g = levelLayerOf(scene);
    ASSERT_NE(g, nullptr);
    for (int f = 0; f < 600 && !scene->getChildByTag(GameFunc::kTipTag); ++f) app.frames(1);
    ASSERT_NE(scene->getChildByTag(GameFunc::kTipTag), nullptr);
    g->createPauseLayer();
    app.advance(0.2);
    ASSERT_TRUE(app.director().isPaused());
    GamePause* pause = nullptr;
    for (vmq::Node* c : scene->children()) {
        if (auto* p = dynamic_cast<GamePause*>(c)) pause = p;
    }
    ASSERT_NE(pause, nullptr);
    tapOn(pause->widgets().continueSprite);
    EXPECT_FALSE(app.director().isPaused());
    EXPECT_TRUE(pause->leaving());
    EXPECT_FALSE(g->state().flying);  // the tap continued the level; it did not launch
    app.advance(0.2);
    EXPECT_EQ(count<GamePause>(), 0);
    // The hint is still there and leaves with the launching tap.
    ASSERT_NE(scene->getChildByTag(GameFunc::kTipTag), nullptr);
    app.tap(100, 100);
    EXPECT_EQ(scene->getChildByTag(GameFunc::kTipTag), nullptr);
    EXPECT_TRUE(g->state().flying);
}

TEST_F(LevelEndUnderPause, ARefillBoardOpenedDuringThePauseSlideStillWorks) {
    GameFunc* g = level();
    ASSERT_NE(g, nullptr);
    app.advance(1.5);
    g->createPauseLayer();
    app.advance(0.05);
    // The heart counter's press ended during the pause board's slide.
    auto refill = BCTL::create();
    ASSERT_NE(refill, nullptr);
    app.scene()->addChild(refill);
    app.advance(0.3);
    EXPECT_FALSE(app.director().isPaused());
    EXPECT_NEAR(refill->widgets().board->getPosition().y, H() / 2, 0.01);
    EXPECT_TRUE(refill->pausesOnClose());
    tapOn(refill->widgets().closeButton);
    app.advance(0.3);
    EXPECT_EQ(count<BCTL>(), 0);
    // Back to the paused pause board, whose continue works again.
    EXPECT_TRUE(app.director().isPaused());
    GamePause* pause = nullptr;
    for (vmq::Node* c : app.scene()->children()) {
        if (auto* p = dynamic_cast<GamePause*>(c)) pause = p;
    }
    ASSERT_NE(pause, nullptr);
    tapOn(pause->widgets().continueSprite);
    EXPECT_FALSE(app.director().isPaused());
    EXPECT_TRUE(pause->leaving());
}

TEST_F(LevelEndUnderPause, AnExtremeChainDuringThePauseSlideLeavesTheEngineRunning) {
    store.setBool(savedkey::kMaximum, true);
    GameFunc* g = level();
    ASSERT_NE(g, nullptr);
    app.advance(0.5);
    g->createPauseLayer();
    app.advance(0.05);
    ASSERT_TRUE(SceneNavigator::replaceLevel(3));
    app.advance(0.4);
    EXPECT_FALSE(app.director().isPaused());
}

TEST_F(LevelEndUnderPause, ARefillBoardFromARefusedRestartDoesNotPauseOverTheWinBoard) {
    store.setInteger(savedkey::kCountMin, 16);  // no heart: the restart opens the refill board
    store.setInteger(savedkey::kCountSec, 0);
    GameFunc* g = level();
    ASSERT_NE(g, nullptr);
    app.advance(1.5);
    g->createPauseLayer();
    app.advance(0.2);
    GamePause* pause = nullptr;
    for (vmq::Node* c : app.scene()->children()) {
        if (auto* p = dynamic_cast<GamePause*>(c)) pause = p;
    }
    ASSERT_NE(pause, nullptr);
    pause->menuRestartCallback(nullptr);
    BCTL* refill = nullptr;
    for (vmq::Node* c : app.scene()->children()) {
        if (auto* r = dynamic_cast<BCTL*>(c)) refill = r;
    }
    ASSERT_NE(refill, nullptr);
    app.advance(0.2);
    refill->moveup();  // closing as the level is won under it
    g->createWinLayer();
    app.advance(0.4);
    EXPECT_EQ(count<BCTL>(), 0);
    EXPECT_FALSE(app.director().isPaused());
}
