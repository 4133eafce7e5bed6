// The panels a level opens over itself: the start panel, the pause panel, the win panel, the
// game-over panel and level 1's tip overlay. Each is added to the level scene (this layer's
// parent) with the default z-order; added after the play layer and the HUD, it draws above both.

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "level/GameFunc.h"
#include "overlays/GameOver.h"
#include "overlays/GamePause.h"
#include "overlays/GameWin.h"
#include "overlays/KSMB.h"
#include "overlays/tipLayer.h"
#include "stamina/BCTL.h"

namespace {

// The level can end while a pause board is still sliding in (the pause button was tapped in the
// last moments of the arrival or of a death animation, which keep the level's touches). That
// board's slide would then pause the engine over the new win or game-over board, freezing it
// half-way in with its buttons dead and the pause board's continue picture covered by it. The
// end of the level takes such a pause board away first, and the game goes on running. A refill
// board it opened no longer restores that pause when it closes.
void dropPausePanel(vmq::Node* scene, vmq::Node* pause) {
    if (!pause) return;
    if (scene) {
        for (vmq::Node* n : scene->children()) {
            if (auto* refill = dynamic_cast<BCTL*>(n)) refill->setPauseOnClose(false);
        }
    }
    pause->removeFromParent();
    vmq::Director::instance().resume();
}

// Whether the level's win or game-over board (or the chapter board over it) is up.
bool endPanelShowing(const vmq::Node* scene) {
    if (!scene) return false;
    for (const vmq::Node* n : scene->children()) {
        if (dynamic_cast<const GameWin*>(n) || dynamic_cast<const GameOver*>(n)) return true;
    }
    return false;
}

}  // namespace

void GameFunc::createKSMB() {
    vmq::Node* scene = getParent();
    auto panel = KSMB::create(player, stage);
    if (!scene || !panel) {
        // Without its panel the level still shows the character when the panel would have.
        vmq::logWarning("level {}: the start panel could not be shown", stage);
        vmq::Sprite* p = player.get();
        afterDelayOnLayer(KSMB::kLife, [p] { p->setVisible(true); });
        return;
    }
    scene->addChild(panel);
}

void GameFunc::createPauseLayer() {
    // A second tap on the pause button while the board is still sliding in (the engine is not
    // paused yet) would stack a second board; continue would then close only the newest one.
    if (pauseLayer.get()) return;
    // The pause button's press ends 0.1 s after the tap: a tap in the last moments before the
    // win or game-over board would open the pause board over it and pause the engine, leaving
    // both boards frozen and the pause board's continue under the end board. The level is over
    // then; there is nothing to pause.
    if (endPanelShowing(getParent())) return;
    // Level 1's hint keeps the touches from reaching the pause board's continue picture while it
    // shows, so a tap meant for continue would launch the character and leave the board over a
    // running level. Once the player has paused, the hint no longer holds the touches: it stays
    // on screen and still leaves with the next launching tap.
    tipShowing = false;
    vmq::Node* scene = getParent();
    auto panel = GamePause::create(stage);
    if (!scene || !panel) return;
    pauseLayer = panel.get();
    scene->addChild(panel);
    vmq::logInfo("level {}: pause panel opened", stage);
}

void GameFunc::createWinLayer() {
    dropPausePanel(getParent(), pauseLayer.get());
    vmq::Node* scene = getParent();
    saveWin();
    auto panel = GameWin::create(stage, chapter());
    if (!scene || !panel) return;
    panel->initlevelLabel();
    scene->addChild(panel);
    vmq::logInfo("level {}: win panel opened", stage);
}

void GameFunc::createOverLayer() {
    dropPausePanel(getParent(), pauseLayer.get());
    vmq::Node* scene = getParent();
    auto panel = GameOver::create(stage, chapter());
    if (!scene || !panel) return;
    panel->initSpr();
    scene->addChild(panel);
    vmq::logInfo("level {}: game-over panel opened", stage);
}

void GameFunc::createTipLayer() {
    tipShown = true;
    vmq::Node* scene = getParent();
    auto tip = tipLayer::create();
    if (!scene || !tip) return;
    scene->addChild(tip, 0, kTipTag);
    tipShowing = true;
}
