/*
 * Checks the pause board over a real level: opening, continuing, restarting, the sound switches
 * and leaving. level() pushes a scene, starts stage 3 on it and waits out the start panel;
 * pauseByButton() then taps the HUD's button and returns the board. Engine time matters
 * throughout, because boards slide by running actions: the director pauses only after the board is
 * in place, and has to resume before anything can slide again. Restarting spends a heart from the
 * stored clock or, when none is left, opens the refill board on top.
 */
#include <gtest/gtest.h>

#include "core/SavedKeys.h"
#include "engine/asset/SpriteFrameCache.h"
#include "menus/startScene.h"
#include "overlays/GameLayer.h"
#include "overlays/GamePause.h"
#include "stamina/BCTL.h"
#include "tests/kit/overlays/PanelTestKit.h"

using namespace paneltest;
namespace sk = savedkey;

namespace {

// True only if the item's normal picture is the cached frame itself; a missing frame gives false
// even when both sides are null. The normal image must be a sprite, since the cast is not checked.
bool itemShows(vmq::MenuItemSprite* item, const std::string& frame) {
    vmq::SpriteFrame* shown = static_cast<vmq::Sprite*>(item->getNormalImage())->getSpriteFrame();
    vmq::SpriteFrame* wanted = vmq::SpriteFrameCache::instance().getSpriteFrame(frame);
    return shown && shown == wanted;
}

}  // namespace

class PausePanel : public PanelTest {
  protected:
    // A level over a stand-in level select, with its start panel gone.
    GameFunc* level() {
        // Pushed before the level so that leaving the level has a scene to come back to.
        below = pushBelow();
        GameFunc* g = startLevel(3, deadlyLevel());
        app.advance(1.3);
        return g;
    }
    GamePause* pauseByButton() {
        GameLayer* hud = panel<GameLayer>();
        tapOn(hud->widgets().pauseButton);
        app.advance(0.3);  // press 0.1 s, slide 0.15 s
        // Gives null when no board opened, so callers can use the result to check that the button
        // worked.
        return panel<GamePause>();
    }
    vmq::Scene* below = nullptr;
};

TEST_F(PausePanel, PausesAfterItsSlideAndAHurriedSecondTapStacksNothing) {
    GameFunc* g = level();
    ASSERT_NE(g, nullptr);
    GameLayer* hud = panel<GameLayer>();
    tapOn(hud->widgets().pauseButton);
    // The press ends at 0.1 s and the slide at 0.25 s, so 0.12 s falls inside the slide: the board
    // exists but the engine has not been paused.
    app.advance(0.12);  // the board is sliding in, the engine still runs
    ASSERT_NE(panel<GamePause>(), nullptr);
    EXPECT_FALSE(app.director().isPaused());
    tapOn(hud->widgets().pauseButton);
    // Reaches 0.32 s, past the end of the slide and also past the 0.1 s press of the second tap,
    // so a second board would have shown up by now.
    app.advance(0.2);
    EXPECT_TRUE(app.director().isPaused());
    EXPECT_EQ(count<GamePause>(), 1);
    GamePause* p = panel<GamePause>();
    EXPECT_NEAR(p->widgets().board->getPosition().y, app.director().visibleSize().height / 2, 0.01);
}

TEST_F(PausePanel, ContinueResumesAndSlidesTheBoardAway) {
    GameFunc* g = level();
    GamePause* p = pauseByButton();
    ASSERT_NE(p, nullptr);
    tapOn(p->widgets().continueSprite);
    // Resumed without waiting, since the slide away needs a running engine.
    EXPECT_FALSE(app.director().isPaused());
    EXPECT_NE(panel<GamePause>(), nullptr);  // still sliding up
    app.advance(0.2);
    EXPECT_EQ(panel<GamePause>(), nullptr);
    EXPECT_EQ(running(), g);
    // The pause button works again afterwards.
    EXPECT_NE(pauseByButton(), nullptr);
}

TEST_F(PausePanel, RestartSpendsAHeartOrOpensTheRefillBoard) {
    const struct {
        int countmin, countsec;
        bool restarts;
        int storedMin, storedTl;
    } cases[] = {
        {0, 0, true, 3, 5},      // full: 6 hearts, one spent, 3:00 to go
        {14, 30, true, 17, 0},   // one heart left
        {15, 0, false, 15, -1},  // none left: the refill board instead
    };
    for (const auto& c : cases) {
        GameFunc* g = level();
        GamePause* p = pauseByButton();
        ASSERT_NE(p, nullptr);
        // Set after the board has opened: the restart goes by what the store holds at the tap.
        store.setInteger(sk::kCountMin, c.countmin);
        store.setInteger(sk::kCountSec, c.countsec);
        // A marker that no heart count can equal, so the refused restart can be seen to have
        // written nothing.
        store.setInteger(sk::kTl, -1);
        tapOn(p->widgets().restartItem);
        EXPECT_FALSE(app.director().isPaused()) << c.countmin;
        // A spent heart adds three minutes and leaves the seconds alone: 0:00 becomes 3:00 and
        // 14:30 becomes 17:30. At 15:00 no heart is left and the clock stays as it is.
        EXPECT_EQ(store.getInteger(sk::kCountMin, 0), c.storedMin) << c.countmin;
        EXPECT_EQ(store.getInteger(sk::kTl, -1), c.storedTl) << c.countmin;
        if (c.restarts) {
            ASSERT_NE(running(), nullptr);
            // A restart builds a new level object for the same stage; a refusal keeps the old one
            // running under both boards.
            EXPECT_NE(running(), g) << c.countmin;
            EXPECT_EQ(running()->state().stage, 3);
            EXPECT_EQ(store.getInteger(sk::kCountSec, -1), c.countsec);
        } else {
            EXPECT_EQ(running(), g);
            EXPECT_NE(panel<BCTL>(), nullptr);
            EXPECT_NE(panel<GamePause>(), nullptr);
        }
        // Back to an empty stack for the next case.
        app.director().resume();
        // Scenes are popped one at a time with a frame after each, until the director has none
        // left.
        while (app.director().runningScene()) {
            app.director().popScene();
            app.frames(1);
            if (app.director().runningScene() == nullptr) break;
        }
    }
}

TEST_F(PausePanel, RefillBoardOpenedFromPauseRunsThenPausesAgainOnClose) {
    level();
    GamePause* p = pauseByButton();
    // 16:00 to wait means no heart, so the restart item leads to the refill board.
    store.setInteger(sk::kCountMin, 16);
    store.setInteger(sk::kCountSec, 0);
    tapOn(p->widgets().restartItem);
    BCTL* refill = panel<BCTL>();
    ASSERT_NE(refill, nullptr);
    // The refill board remembers that it was opened from a pause. The engine runs while it slides
    // in and out, and is paused again once it has gone, because the pause board is still waiting
    // below.
    EXPECT_TRUE(refill->pausesOnClose());
    app.advance(0.2);  // it slides in: the engine runs
    EXPECT_NEAR(refill->widgets().board->getPosition().y, app.director().visibleSize().height / 2,
                0.01);
    tapOn(refill->widgets().closeButton);
    app.advance(0.3);
    EXPECT_EQ(panel<BCTL>(), nullptr);
    EXPECT_TRUE(app.director().isPaused());
    EXPECT_NE(panel<GamePause>(), nullptr);
}

TEST_F(PausePanel, SwitchesFlipTheFlagsTheStoreAndTheAudio) {
    level();
    GamePause* p = pauseByButton();
    // Forgets the music started earlier, so that the count of one below comes from switching the
    // music back on.
    app.audio().clear();
    tapOn(p->widgets().musicItem);
    EXPECT_FALSE(startScene::MusicOn);
    // Each read uses the opposite value as its default, so a key that was never written fails the
    // check.
    EXPECT_FALSE(store.getBool(sk::kMusic, true));
    tapOn(p->widgets().musicItem);
    EXPECT_TRUE(startScene::MusicOn);
    EXPECT_TRUE(store.getBool(sk::kMusic, false));
    EXPECT_EQ(app.audio().countOf(vmq::AudioOp::PlayMusic), 1u);
    tapOn(p->widgets().effectItem);
    EXPECT_FALSE(startScene::EffectOn);
    EXPECT_FALSE(store.getBool(sk::kEffect, true));
}

TEST_F(PausePanel, OpensWithPicturesMatchingTheSwitches) {
    // Set before the level opens, because the board picks its pictures from the flags as it is
    // built. Music off gives the picture ending in 2, and the effect switch, which is left alone,
    // the one ending in 1.
    startScene::MusicOn = false;
    level();
    GamePause* p = pauseByButton();
    EXPECT_TRUE(itemShows(p->widgets().musicItem, "yy_an_2.png"));
    EXPECT_TRUE(itemShows(p->widgets().effectItem, "yx_an_1.png"));
}

TEST_F(PausePanel, BackToSelectPopsTheLevelAndResumes) {
    level();
    GamePause* p = pauseByButton();
    tapOn(p->widgets().selectItem);
    // The level goes at the tap itself, with no slide to wait for, and the director must not stay
    // paused or the scene below would stand still.
    EXPECT_EQ(app.scene(), below);
    EXPECT_FALSE(app.director().isPaused());
    EXPECT_TRUE(startScene::backToSelect);
}
