/*
 * Lays out the whole panel just above the screen and later slides it by one shared distance,
 * `slide`. init places the board first and measures the other pictures from it or from each other,
 * so the order of the blocks matters. initBGL then adds the character tab and starts the slide in;
 * it is meant to run once, since each call moves the board down by a further `slide`. Closing runs
 * CloseCallback, then moveUp, whose last step removes the panel.
 */
#include "menus/shopLayer.h"

#include <algorithm>

#include "core/CreateAndInit.h"
#include "core/PressGate.h"
#include "core/SaveStore.h"
#include "core/SavedKeys.h"
#include "engine/action/CallFunc.h"
#include "engine/action/MoveBy.h"
#include "engine/action/Sequence.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/director/Director.h"
#include "stamina/RoseFeedback.h"

namespace sk = savedkey;

namespace {

constexpr float kScale = 0.45f;

}  // namespace

vmq::RefPtr<shopLayer> shopLayer::create() {
    return createAndInit<shopLayer>();
}

bool shopLayer::init() {
    if (!initWithColor({0, 0, 0, 110})) return false;
    vmq::SpriteFrameCache& frames = vmq::SpriteFrameCache::instance();
    frames.addSpriteFramesWithFile("image/shop/QZRT_XM_SCMB.plist");
    frames.addSpriteFramesWithFile("image/stage/QZRT_XM_GG.plist");
    frames.addSpriteFramesWithFile("res/image/stage/QZRT_XM_XGJM.plist");

    blocker_ = vmq::EventListenerTouchOneByOne::create();
    blocker_->setSwallowTouches(true);
    // Returning true claims the touch, and swallowing keeps it from the listeners underneath, so
    // the title's buttons do not react while the panel is open.
    blocker_->onTouchBegan = [](const vmq::Touch&) { return true; };
    addTouchListener(blocker_);

    const vmq::Size vs = vmq::Director::instance().visibleSize();
    board = vmq::Sprite::create("image/shop/sc_db.png");
    board->setScale(kScale);
    const float hb = board->getContentSize().height * kScale;
    board->setPosition(vs.width / 2, vs.height + hb / 2);
    addChild(board, 0);
    // Brings the board from resting on the top edge to the middle. On a screen 320 high with a
    // board drawn 200 high, the centre starts at 420, slide is 160 + 100 = 260, and it ends at
    // 160.
    slide = vs.height / 2 + hb / 2;
    const vmq::Rect b = board->getBoundingBox();

    title = vmq::Sprite::createWithSpriteFrameName("sc_sc_zi.png");
    title->setScale(kScale);
    title->setPosition(board->getPosition().x,
                       b.maxY() - title->getContentSize().height * kScale - 4.5f);
    addChild(title, 1);

    auto closeFrame = [] { return vmq::Sprite::createWithSpriteFrameName("tc_an.png"); };
    // Normal and pressed state need a sprite each, because a node can have just one parent.
    closeItem = vmq::MenuItemSprite::create(closeFrame(), closeFrame(),
                                            [this](vmq::Ref* sender) { CloseCallback(sender); });
    closeItem->setAnchorPoint({0.8f, 0.8f});
    closeItem->setScale(kScale);
    closeItem->setPosition(b.maxX(), b.maxY());
    closeMenu = vmq::Menu::create({closeItem});
    closeMenu->setPosition(0, 0);
    addChild(closeMenu, 1);

    tabButton = vmq::Sprite::create("image/shop/btn_shop_cloth_pressed.png");
    tabButton->setScale(kScale);
    const vmq::Size t = tabButton->getContentSize();
    // The gap that would spread three tabs evenly; this tab takes the leftmost place. With a board
    // 400 wide and tabs drawn 100 wide, g is 25 and the centre lies 75 from the board's left edge.
    const float g = (b.size.width - 3 * t.width * kScale) / 4;
    tabButton->setPosition(b.minX() + g + t.width * kScale / 2,
                           title->getBoundingBox().minY() - t.height * kScale - 2);
    addChild(tabButton, 1);

    divider = vmq::Sprite::createWithSpriteFrameName("sc_jgx.png");
    divider->setScale(kScale);
    divider->setPosition(board->getPosition().x, tabButton->getBoundingBox().minY() -
                                                     divider->getContentSize().height * kScale / 2);
    addChild(divider, 1);

    caption = vmq::Sprite::create("image/shop/txtIHave.png");
    caption->setScale(kScale);
    const vmq::Size c = caption->getContentSize();
    caption->setPosition(board->getPosition().x + c.width * kScale, b.maxY() - c.height * kScale);
    addChild(caption, 1);

    roseLabel = vmq::Label::createWithBMFont(
        "num/numRed.fnt", std::to_string(currentSaveStore().getInteger(sk::kMeigui, 0)));
    roseLabel->setScale(0.2f);
    roseLabel->setName(rosefeedback::kCounterName);
    // Starts right after the caption's words and grows rightwards, so no count covers them.
    roseLabel->setAnchorPoint({0, 0.5f});
    roseLabel->setPosition(
        std::max(caption->getPosition().x * 1.02f, caption->getBoundingBox().maxX() + 3),
        caption->getPosition().y * 0.997f);
    addChild(roseLabel, 2);

    schedule(
        [this](float) {
            // `characters` is null until initBGL has run. The count is read again from the store
            // after a purchase, so the label can lag behind it by up to a second.
            if (!characters || !characters->takeBought()) return;
            roseLabel->setString(std::to_string(currentSaveStore().getInteger(sk::kMeigui, 0)));
        },
        1.0f, "shopLayer");
    return true;
}

void shopLayer::initBGL() {
    characters = buyGuyLayer::create();
    if (characters) {
        // The tab is not part of moveAll: it gets the distance here and is told to leave
        // separately in CloseCallback.
        characters->setPosition(0, slide);
        addChild(characters, 3);
        characters->initmoveLong(slide);
    }
    moveDown();
}

void shopLayer::moveAll(float dy) {
    for (vmq::Node* n :
         {static_cast<vmq::Node*>(board.get()), static_cast<vmq::Node*>(closeMenu.get()),
          static_cast<vmq::Node*>(title.get()), static_cast<vmq::Node*>(tabButton.get()),
          static_cast<vmq::Node*>(caption.get()), static_cast<vmq::Node*>(roseLabel.get())}) {
        n->runAction(vmq::MoveBy::create(kSlideTime, {0, dy}));
    }
}

void shopLayer::moveDown() {
    moveAll(-slide);
    divider->runAction(vmq::MoveBy::create(kSlideTime, {0, -slide}));
}

void shopLayer::moveUp() {
    moveAll(slide);
    // The divider is left out of moveAll so that it can carry the removal. Its slide lasts as long
    // as the others, so the panel goes once the board is off the screen.
    divider->runAction(
        vmq::Sequence::create({vmq::MoveBy::create(kSlideTime, {0, slide}),
                               vmq::CallFunc::create([this] { removeFromParent(); })}));
}

void shopLayer::CloseCallback(vmq::Ref*) {
    const bool pressed = PressGate::bounce(closeItem, [this] {
        moveUp();
        if (characters) characters->moveUp();
    });
    if (pressed) closeItem->setEnabled(false);  // one close per panel
}
