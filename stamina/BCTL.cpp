/*
 * Builds the refill board above the screen, slides it in and out, and turns button presses into
 * request flags. Each callback does its work through SlidingBoard::press. The two purchases read
 * the store at that point, then raise a flag or show the refusal, while closing goes through
 * moveup(), which removes the panel once the slide is over.
 */
#include "stamina/BCTL.h"

#include "core/CreateAndInit.h"
#include "core/SaveStore.h"
#include "core/SavedKeys.h"
#include "core/TitleFlags.h"
#include "engine/action/CallFunc.h"
#include "engine/action/MoveBy.h"
#include "engine/action/Sequence.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "stamina/RoseFeedback.h"
#include "stamina/StaminaClock.h"

namespace sk = savedkey;

vmq::RefPtr<BCTL> BCTL::create() {
    return createAndInit<BCTL>();
}

bool BCTL::init() {
    if (!initWithColor({0, 0, 0, 110})) return false;
    const vmq::Size visible = vmq::Director::instance().visibleSize();
    const float W = visible.width;
    const float H = visible.height;

    board = vmq::Sprite::create(kBoard);
    board->setScale(SlidingBoard::kScale);
    board->setPosition(W / 2, H + board->getContentSize().height * SlidingBoard::kScale / 2);
    addChild(board, 0);

    // Loaded before the close button is made, which is asked for by frame name and not by file.
    vmq::SpriteFrameCache::instance().addSpriteFramesWithFile(kSheet);

    // Read after the scale and position are set, so the buttons are placed against the board where
    // it waits above the screen. The menu sits at the origin and slides the same distance, which
    // keeps them lined up.
    const vmq::Rect box = board->getBoundingBox();
    const float R = box.maxX();
    const float T = box.maxY();
    const float w = board->getContentSize().width * SlidingBoard::kScale;
    const float h = board->getContentSize().height * SlidingBoard::kScale;
    addOneButton = SlidingBoard::fileButton(kAddOne, [this](vmq::Ref* s) { addoneCallback(s); });
    addOneButton->setPosition(R - w * 0.25f, T - h * 0.31f);
    fillButton = SlidingBoard::fileButton(kFill, [this](vmq::Ref* s) { FullCallback(s); });
    fillButton->setPosition(R - w * 0.25f, T - h * 0.57f);
    closeButton = SlidingBoard::frameButton("tc_an.png", [this](vmq::Ref* s) { CloseCallback(s); });
    closeButton->setAnchorPoint({0.8f, 0.8f});
    closeButton->setPosition(R, T);

    menu = vmq::Menu::create({addOneButton, fillButton, closeButton});
    menu->setPosition(0, 0);
    addChild(menu, 3);

    slide_.add(board);
    slide_.add(menu);
    moveDown();
    SlidingBoard::blockTouches(this);
    return true;
}

// On a screen 800 high with a scaled board of 400, the board waits at 800 + 200 = 1000. The
// distance is 200 + 400 = 600, which brings it to 400, the middle.
float BCTL::slideDistance() const {
    const float H = vmq::Director::instance().visibleSize().height;
    return board->getContentSize().height * SlidingBoard::kScale / 2 + H / 2;
}

void BCTL::moveDown() {
    slide_.show(-slideDistance(), kSlide, board);
}

void BCTL::moveup() {
    // A second press during the slide would start another one and run the close step again. The
    // flag is not reset, so a panel closes once.
    if (closing_) return;
    closing_ = true;
    slide_.close(slideDistance(), kSlide, board, 0, [this] {
        vmq::Director& director = vmq::Director::instance();
        // pauseOnClose is read when the slide ends, so a change made during the slide still
        // counts. Removal comes last because it may destroy this panel.
        if (!director.isPaused() && pauseOnClose) director.pause();
        removeFromParent();
    });
}

void BCTL::tooFewRoses(vmq::MenuItemSprite* button) {
    vmq::logInfo("refill panel: not enough roses ({} saved)",
                 currentSaveStore().getInteger(sk::kMeigui, 0));
    // The rose counter of the screen under the board is the one that says why.
    rosefeedback::tooFewRoses(button, rosefeedback::counterIn(getParent()));
}

void BCTL::addoneCallback(vmq::Ref*) {
    SlidingBoard::press(addOneButton, [this] {
        // Read at the press and not at opening, because the clock and the roses may have changed
        // since.
        const SaveStore& store = currentSaveStore();
        const int minutes = store.getInteger(sk::kCountMin, 0);
        const int seconds = store.getInteger(sk::kCountSec, 0);
        const int roses = store.getInteger(sk::kMeigui, 0);
        if (minutes < 0 || seconds == 0) return;
        if (roses < StaminaClock::kRosesPerHeart) {
            tooFewRoses(addOneButton);
            return;
        }
        TitleFlags::refreshTL = true;
        rosefeedback::bought(addOneButton);
    });
}

void BCTL::FullCallback(vmq::Ref*) {
    SlidingBoard::press(fillButton, [this] {
        const SaveStore& store = currentSaveStore();
        const int minutes = store.getInteger(sk::kCountMin, 0);
        const int roses = store.getInteger(sk::kMeigui, 0);
        // With 0:45 left this ends silently. A single heart takes three minutes off the remaining
        // time, so it already fills the clock then.
        if (minutes <= 0) return;
        if (roses < StaminaClock::kRosesToFill) {
            tooFewRoses(fillButton);
            return;
        }
        TitleFlags::isFull = true;
        rosefeedback::bought(fillButton);
    });
}

void BCTL::CloseCallback(vmq::Ref*) {
    SlidingBoard::press(closeButton, [this] { moveup(); });
}
