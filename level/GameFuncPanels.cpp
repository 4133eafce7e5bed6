// The panels a level opens over itself: the start panel, the pause panel, the win panel, the
// game-over panel and level 1's tip overlay. Each is added to the level scene above the play layer
// and the HUD.

#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/RotateBy.h"
#include "engine/action/ScaleBy.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/base/Log.h"
#include "level/GameFunc.h"

void GameFunc::createKSMB() {
    // The start panel comes with the level panels. Until then only its one visible effect on
    // the level is kept: it shows the character 1.2 s in, as the entry animation begins.
    vmq::logInfo("level {}: start panel not available in this build yet", stage);
    vmq::Sprite* p = player.get();
    afterDelayOnLayer(1.2f, [p] { p->setVisible(true); });
}

void GameFunc::createPauseLayer() {
    vmq::logInfo("level {}: pause panel not available in this build yet", stage);
}

void GameFunc::createWinLayer() {
    vmq::logInfo("level {}: win panel not available in this build yet", stage);
}

void GameFunc::createOverLayer() {
    vmq::logInfo("level {}: game-over panel not available in this build yet", stage);
}

void GameFunc::createTipLayer() {
    // The tip overlay (tag kTipTag in the level scene, tipShowing while it is up) comes with
    // the level panels; until then the level only remembers that its one showing has passed.
    vmq::logInfo("level {}: tip overlay not available in this build yet", stage);
    tipShown = true;
}
