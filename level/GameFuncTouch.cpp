// Taps: the HUD buttons, the launch from a ring and the start of a timer.

#include "core/PressGate.h"
#include "core/SaveStore.h"
#include "core/SavedKeys.h"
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
#include "engine/director/Director.h"
#include "level/CameraOffset.h"
#include "level/GameFunc.h"
#include "overlays/GamePause.h"
#include "stamina/BCTL.h"

namespace {

// The node's bounding box in screen coordinates (the HUD and the touch both use them).
bool hits(vmq::Node* node, vmq::Vec2 p) {
    // A null node counts as a miss, so callers can pass the result of a search that found nothing.
    if (!node) return false;
    vmq::Rect box = node->getBoundingBox();
    // getBoundingBox is relative to the parent, so the parent's transform brings it to the
    // coordinates of the touch.
    if (vmq::Node* parent = node->getParent())
        box = parent->getNodeToWorldTransform().applyToRect(box);
    return box.containsPoint(p);
}

}  // namespace

void GameFunc::touchinit() {
    touchListener = vmq::EventListenerTouchOneByOne::create();
    // onTouchBegan returns true on every path, so with swallowing on, no listener behind this one
    // receives the taps it gets.
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan = [this](const vmq::Touch& t) { return onTouchBegan(t); };
    addTouchListener(touchListener);
}

void GameFunc::pressAnimation(vmq::Node* button, std::function<void()> then) {
    PressGate::bounce(button, std::move(then));
}

// The first match wins: pause button, paused engine, heart, rose, and only then the play itself. A
// tap on a button therefore never launches the character as well.
bool GameFunc::onTouchBegan(const vmq::Touch& touch) {
    const vmq::Vec2 p = touch.location();
    vmq::Director& director = vmq::Director::instance();
    if (vmq::Node* pause = hudPauseButton.get(); pause && hits(pause, p) && !director.isPaused()) {
        pressAnimation(pause, [this] { createPauseLayer(); });
        return true;
    }
    // While the engine is paused, only the continue picture reacts and other taps are used up
    // here. With level 1's hint showing, the tap passes on instead, so that launchTap can resume
    // the engine and remove the hint.
    if (director.isPaused() && !tipShowing) {
        if (vmq::Node* panel = pauseLayer.get()) {
            vmq::Node* cont = panel->findChildByNameRecursive("continue");
            if (hits(cont, p)) {
                // The engine has to run again before the board can slide away, since actions stand
                // still while it is paused.
                director.resume();
                if (auto* board = dynamic_cast<GamePause*>(panel)) board->moveUp();
            }
        }
        return true;
    }
    if (vmq::Node* heart = hudHeartButton.get(); heart && !extremeMode() && hits(heart, p)) {
        pressAnimation(heart, [this] {
            vmq::Node* scene = getParent();
            auto refill = BCTL::create();
            if (scene && refill) scene->addChild(refill);
        });
        return true;
    }
    if (vmq::Node* rose = hudRoseButton.get(); rose && hits(rose, p)) {
        pressAnimation(rose, nullptr);
        return true;
    }
    // A tap in flight does nothing, but is still claimed. On a timer the tap goes to timerTap,
    // whatever flying says.
    if (!flying && !onTimer) {
        launchTap();
    } else if (onTimer) {
        timerTap();
    }
    return true;
}

// Stores all that the flight is computed from. Setting flying at once keeps a second tap from
// launching again during the short camera move before PlayerJump.
void GameFunc::takeOff(vmq::Vec2 from, float angle) {
    flying = true;
    launchAngle = angle;
    jumpOriginX = from.x;
    jumpOriginY = from.y;
    flightTime = 0;
}

void GameFunc::launchTap() {
    if (stage == 1) {
        vmq::Director::instance().resume();
        tipShowing = false;
        if (vmq::Node* scene = getParent()) {
            if (vmq::Node* tip = scene->getChildByTag(kTipTag)) tip->removeFromParent();
        }
    }
    // The ride is stopped before the rotation and position are read, as a further tick would move
    // the character off the start point stored by takeOff.
    unschedule("rotatewiteCircle");
    unschedule("moveleft");
    unschedule("moveright");
    float angle = floatmod(player->getRotation());
    // An upright character on a conveyor has no launch direction of its own, so its facing gives
    // one: 30 degrees right of up, or 330, which is 30 degrees left of up.
    if (onConveyor && player->getRotation() == 0) angle = player->getScaleX() > 0 ? 30.0f : 330.0f;
    const vmq::Vec2 at = player->getPosition();
    takeOff(at, angle);
    const vmq::Size view = vmq::Director::instance().visibleSize();
    const vmq::Vec2 centred =
        levelplay::cameraOffset(at, view, {mapWidth, mapHeight}, getPosition());
    // The camera move takes 0.06 s, then the flight starts, and the frame step follows 0.1 s
    // later, 0.16 s after the tap. The sequence runs on the layer, so stopping the player's
    // actions does not break it.
    runAction(vmq::Sequence::create(
        {vmq::MoveTo::create(0.06f, centred), vmq::CallFunc::create([this] { PlayerJump(); }),
         vmq::DelayTime::create(0.1f), vmq::CallFunc::create([this] { scheduleFrameStep(); })}));
}
