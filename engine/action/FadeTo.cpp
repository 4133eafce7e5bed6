/*
 * Fades a node in a straight line from the opacity it has at the start to a fixed end value.
 */
#include "engine/action/FadeTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace vmq {

RefPtr<FadeTo> FadeTo::create(float duration, uint8_t opacity) {
    RefPtr<FadeTo> a = makeRef<FadeTo>();
    if (!a->initWithDuration(duration)) return nullptr;
    a->end_ = opacity;
    return a;
}

RefPtr<Action> FadeTo::clone() const {
    return create(duration_, end_);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    const float v = float(start_) + (float(end_) - float(start_)) * t;
    // Halfway from 255 to 0, v is 127.5 and rounds to 128, where the cast alone would cut it to
    // 127.
    target_->setOpacity(static_cast<uint8_t>(std::lround(v)));
}

}  // namespace vmq
