/*
 * Builds the bar's three pictures once in init, then answers touches through touchAt, which the
 * touch listener calls with the touch position. Heart and back presses pass through PressGate
 * first, and the level select is reached through levelSelect at the moment it is needed. The bar
 * therefore has to be a direct child of a selectScene: under another parent a press still animates
 * and back still pops, but no panel opens and no clock is saved.
 */
#include "menus/selectSceneLayer.h"

#include "core/CreateAndInit.h"
#include "core/PressGate.h"
#include "engine/action/CallFunc.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/director/Director.h"
#include "menus/selectScene.h"
#include "platform/PlatformHandler.h"
#include "stamina/BCTL.h"
#include "stamina/RoseFeedback.h"

namespace {

constexpr float kScale = 0.45f;

// ScaleTo works with absolute scales, so a node given this pair ends at 0.45 after 0.1 s, whatever
// its scale was before.
std::vector<vmq::RefPtr<vmq::Action>> squeeze() {
    return {vmq::ScaleTo::create(0.05f, 0.4f), vmq::ScaleTo::create(0.05f, kScale)};
}

}  // namespace

vmq::RefPtr<selectSceneLayer> selectSceneLayer::create() {
    return createAndInit<selectSceneLayer>();
}

bool selectSceneLayer::init() {
    if (!vmq::Layer::init()) return false;
    backArmed = true;
    vmq::SpriteFrameCache::instance().addSpriteFramesWithFile("res/image/stage/QZRT_XM_XGJM.plist");
    const vmq::Size vs = vmq::Director::instance().visibleSize();
    const vmq::Vec2 o = vmq::Director::instance().visibleOrigin();

    roseCounter = vmq::Sprite::create("image/stage/btnRoseCount.png");
    roseCounter->setScale(kScale);
    roseCounter->setName(rosefeedback::kCounterName);
    // With a drawn height of 40, the centre lies 20 + 9 = 29 points below the top edge. The heart
    // counter copies this height, so the rose counter is placed first.
    roseCounter->setPosition(vs.width / 8,
                             vs.height - roseCounter->getContentSize().height * kScale / 2 - 9);
    addChild(roseCounter);

    heartCounter = vmq::Sprite::create("image/stage/btnHeartCount.png");
    heartCounter->setScale(kScale);
    heartCounter->setPosition(vs.width - heartCounter->getContentSize().width * kScale / 2 - 24,
                              roseCounter->getPosition().y);
    addChild(heartCounter);

    backButton = vmq::Sprite::create("image/stage/btnBack.png");
    backButton->setScale(kScale);
    const vmq::Size b = backButton->getContentSize();
    backButton->setPosition(o.x + b.width * kScale, o.y + b.height * kScale);
    addChild(backButton);

    touches_ = vmq::EventListenerTouchOneByOne::create();
    touches_->onTouchBegan = [this](const vmq::Touch& t) {
        touchAt(t.location());
        return false;
    };
    addTouchListener(touches_);
    return true;
}

void selectSceneLayer::onExit() {
    PlatformHandler::getInstance()->removeBanner();
    vmq::Layer::onExit();
}

selectScene* selectSceneLayer::levelSelect() const {
    return dynamic_cast<selectScene*>(getParent());
}

void selectSceneLayer::touchAt(vmq::Vec2 p) {
    if (heartCounter->getBoundingBox().containsPoint(p)) {
        const bool pressed = PressGate::press(heartCounter, squeeze(), [this] {
            if (selectScene* select = levelSelect()) {
                if (vmq::RefPtr<BCTL> refill = BCTL::create()) select->addChild(refill);
            }
        });
        if (pressed && heartIcon) heartIcon->runAction(vmq::Sequence::create(squeeze()));
    }
    if (backArmed && backButton->getBoundingBox().containsPoint(p)) {
        // A press refused by the gate returns before backArmed is cleared, so a later tap can
        // still leave the screen.
        if (!PressGate::bounce(backButton, [] { vmq::Director::instance().popScene(); })) return;
        backArmed = false;
        if (selectScene* select = levelSelect()) select->savedate();
    }
}
