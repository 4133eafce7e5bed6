#include "level/KeyboardTap.h"

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "level/GameFunc.h"
#include "level/LevelScenes.h"

namespace {

/// Touch id of keyboard taps, apart from real fingers and the mouse.
constexpr int kKeyboardTouchId = 7;

}  // namespace

bool tapIntoRunningLevel() {
    vmq::Director& director = vmq::Director::instance();
    if (director.isPaused()) return false;  // the pause panel is open
    const GameFunc* level = levelLayerOf(director.runningScene());
    if (!level || level->outcome().result != LevelResult::Playing) return false;
    // Lower middle of the view: below the HUD's top row, clear of its pause button.
    const vmq::Size vs = director.visibleSize();
    const vmq::Vec2 o = director.visibleOrigin();
    const vmq::Vec2 spot(o.x + vs.width / 2, o.y + vs.height / 3);
    director.queueTouch(vmq::TouchPhase::Began, kKeyboardTouchId, spot);
    director.queueTouch(vmq::TouchPhase::Ended, kKeyboardTouchId, spot);
    return true;
}
