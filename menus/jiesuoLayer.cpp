/*
 * Fills an empty dimmed panel with a board and a close button, plus a tip and star count when the
 * level starts a chapter, then slides the pieces in together. init only prepares the fill and the
 * touch blocking; initLabel or createJieSuoMode must follow, since the slides and the close button
 * work on the board these create. The stored level tells moveup later which pieces there are to
 * take away.
 */
#include "menus/jiesuoLayer.h"

#include <cstring>

#include "core/CreateAndInit.h"
#include "core/PressGate.h"
#include "engine/action/CallFunc.h"
#include "engine/action/MoveBy.h"
#include "engine/action/Sequence.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/director/Director.h"

namespace {

constexpr float kScale = 0.45f;

}  // namespace

vmq::RefPtr<jiesuoLayer> jiesuoLayer::create() {
    return createAndInit<jiesuoLayer>();
}

bool jiesuoLayer::init() {
    if (!initWithColor({0, 0, 0, 110})) return false;
    vmq::SpriteFrameCache::instance().addSpriteFramesWithFile("res/image/stage/QZRT_XM_GG.plist");
    blocker_ = vmq::EventListenerTouchOneByOne::create();
    blocker_->setSwallowTouches(true);
    // Returning true claims the touch, and with swallowing on it goes no further to what lies
    // beneath.
    blocker_->onTouchBegan = [](const vmq::Touch&) { return true; };
    addTouchListener(blocker_);
    return true;
}

const char* jiesuoLayer::starsNeededFor(int level) {
    switch (level) {
        case 13:
            return "30";
        case 25:
            return "60";
        case 37:
            return "90";
        default:
            return "";
    }
}

// Exactly the way from placeBoard's starting place to mid-screen. With H 320 and a board 400 high,
// the centre starts at 480 + 90 = 570, the distance is 320 + 90 = 410, and it ends at 160. The
// board must exist before this is called.
float jiesuoLayer::slideDistance() const {
    const float H = vmq::Director::instance().visibleSize().height;
    return H + board->getContentSize().height * kScale / 2;
}

void jiesuoLayer::placeBoard(const char* picture) {
    const vmq::Size vs = vmq::Director::instance().visibleSize();
    board = vmq::Sprite::create(picture);
    board->setScale(kScale);
    const float hb = board->getContentSize().height * kScale;
    board->setPosition(vs.width / 2, 1.5f * vs.height + hb / 2);
    addChild(board, 0);
}

void jiesuoLayer::addCloseButton() {
    auto frame = [] {
        vmq::RefPtr<vmq::Sprite> s = vmq::Sprite::createWithSpriteFrameName("tc_an.png");
        return s;
    };
    closeItem = vmq::MenuItemSprite::create(frame(), frame(),
                                            [this](vmq::Ref* sender) { CloseCallback(sender); });
    // The anchor puts a fifth of the button beyond the board's top right corner, the rest over the
    // board. The board has to be in place first, as its box gives the corner.
    closeItem->setAnchorPoint({0.8f, 0.8f});
    closeItem->setScale(kScale);
    const vmq::Rect box = board->getBoundingBox();
    closeItem->setPosition(box.maxX(), box.maxY());
    closeMenu = vmq::Menu::create({closeItem});
    closeMenu->setPosition(0, 0);
    addChild(closeMenu, 1);
}

void jiesuoLayer::initLabel(int lockedLevel) {
    level = lockedLevel;
    const char* stars = starsNeededFor(level);
    // Whether a count exists decides the whole form: level 25 has "60", so it gets the chapter
    // board, the tip and the number.
    const bool chapterStart = std::strlen(stars) > 0;
    placeBoard(chapterStart ? kChapterBoard : kLevelBoard);
    const float hb = board->getContentSize().height * kScale;
    if (chapterStart) {
        tip = vmq::Sprite::create(kTip);
        tip->setScale(kScale);
        tip->setPosition(board->getPosition().x, board->getBoundingBox().maxY() - 0.4f * hb);
        addChild(tip, 0);
    }
    addCloseButton();
    if (chapterStart) {
        starLabel = vmq::Label::createWithBMFont("num/numRed.fnt", stars);
        starLabel->setScale(0.29f);
        const vmq::Vec2 t = tip->getPosition();
        if (level == 13) {
            starLabel->setPosition(t.x + 20, t.y + 12);
        } else {
            starLabel->setPosition(t.x + 21, t.y + 13);
        }
        addChild(starLabel, 1);
    }
    // Comes last because it moves only the pieces that exist by now; one added later would stay
    // above the screen.
    moveDown(level);
}

void jiesuoLayer::createJieSuoMode() {
    // Level 0 has no star count, so moveup leaves the tip and number out for this form.
    level = 0;
    placeBoard(kExtremeBoard);
    addCloseButton();
    moveDown(0);
}

void jiesuoLayer::moveDown(int shownLevel) {
    const vmq::Vec2 down(0, -slideDistance());
    board->runAction(vmq::MoveBy::create(kSlideTime, down));
    closeMenu->runAction(vmq::MoveBy::create(kSlideTime, down));
    if (std::strlen(starsNeededFor(shownLevel)) > 0 && tip && starLabel) {
        tip->runAction(vmq::MoveBy::create(kSlideTime, down));
        starLabel->runAction(vmq::MoveBy::create(kSlideTime, down));
    }
}

void jiesuoLayer::moveup() {
    const vmq::Vec2 up(0, slideDistance());
    board->runAction(vmq::MoveBy::create(kSlideTime, up));
    if (std::strlen(starsNeededFor(level)) > 0 && tip && starLabel) {
        tip->runAction(vmq::MoveBy::create(kSlideTime, up));
        starLabel->runAction(vmq::MoveBy::create(kSlideTime, up));
    }
    // The panel is removed at the end of the close menu's slide, which takes the same time as the
    // board's.
    closeMenu->runAction(
        vmq::Sequence::create({vmq::MoveBy::create(kSlideTime, up),
                               vmq::CallFunc::create([this] { removeFromParent(); })}));
}

void jiesuoLayer::CloseCallback(vmq::Ref*) {
    // One close per panel, however fast the taps come.
    if (PressGate::bounce(closeItem, [this] { moveup(); })) closeItem->setEnabled(false);
}
