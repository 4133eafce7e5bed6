/*
 * Dims the screen and keeps one hint sprite pulsing through an action that starts itself again.
 */
#include "overlays/tipLayer.h"

#include "core/CreateAndInit.h"
#include "engine/action/CallFunc.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/director/Director.h"

vmq::RefPtr<tipLayer> tipLayer::create() {
    return createAndInit<tipLayer>();
}

bool tipLayer::init() {
    if (!initWithColor({0, 0, 0, 100})) return false;
    const vmq::Size visible = vmq::Director::instance().visibleSize();
    hint = vmq::Sprite::create(kPicture);
    hint->setPosition(visible.width / 4.4f, visible.height / 3.3f);
    // Starts at the small size, so the first half of the cycle has something to grow from.
    hint->setScale(kSmall);
    addChild(hint);
    sprCallback();
    return true;
}

// The sequence's last step calls this method again, which makes the pulse endless without a
// repeating action.
void tipLayer::sprCallback() {
    hint->runAction(vmq::Sequence::create({vmq::ScaleTo::create(0.4f, kLarge),
                                           vmq::ScaleTo::create(0.4f, kSmall),
                                           vmq::CallFunc::create([this] { sprCallback(); })}));
}
