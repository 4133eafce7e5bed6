// The view: the play layer scrolls under the fixed HUD so the character stays as near the
// middle of the screen as the map edges allow.

#include "core/Shake.h"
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
#include "engine/director/Director.h"
#include "level/CameraOffset.h"
#include "level/GameFunc.h"

// Positions the play layer from a node's place, the view size and the map size. One method jumps
// there at once, the other glides, and two helpers give the character's narrowed left and right
// edges.
void GameFunc::camerafollow(vmq::Node* who) {
    const vmq::Size view = vmq::Director::instance().visibleSize();
    const vmq::Vec2 p = who->getPosition();
    const vmq::Vec2 now = getPosition();
    setPositionX(levelplay::cameraAxisOffset(p.x, view.width, mapWidth, now.x));
    setPositionY(levelplay::cameraAxisOffset(p.y, view.height, mapHeight, now.y));
}

// The target is computed once, so a node that moves during the 0.15 seconds is not tracked.
void GameFunc::cameramovefixed(vmq::Node* who) {
    const vmq::Size view = vmq::Director::instance().visibleSize();
    const vmq::Vec2 target =
        levelplay::cameraOffset(who->getPosition(), view, {mapWidth, mapHeight}, getPosition());
    runAction(vmq::MoveTo::create(0.15f, target));
}

float GameFunc::getnewminx() const {
    return player->getBoundingBox().minX() + 0.35f * player->getContentSize().width * playerScale;
}

float GameFunc::getnewmaxx() const {
    return player->getBoundingBox().maxX() - 0.35f * player->getContentSize().width * playerScale;
}

void GameFunc::shakeView() {
    vmq::RefPtr<Shake> shake = Shake::create(0.3f, 5);
    if (!shake) return;
    // The layer's place runs from (view − map) at the far edges to 0 at the near ones (the
    // camera's range): beyond it the window would show black past the background picture.
    const vmq::Size view = vmq::Director::instance().visibleSize();
    shake->keepWithin({view.width - mapWidth, view.height - mapHeight}, {0, 0});
    runAction(shake);
}
