/*
 * Picks the shorter turn to the end angle at start, then follows it in a straight line.
 */
#include "engine/action/RotateTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace vmq {

RefPtr<RotateTo> RotateTo::create(float duration, float degrees) {
    RefPtr<RotateTo> a = makeRef<RotateTo>();
    if (!a->initWithDuration(duration)) return nullptr;
    a->end_ = degrees;
    return a;
}

RefPtr<Action> RotateTo::clone() const {
    return create(duration_, end_);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = std::fmod(target->getRotation(), 360.0f);
    diff_ = end_ - start_;
    // From 350 to 10 the difference is -340, which becomes 20; the node ends at 370, the same
    // heading as 10.
    if (diff_ > 180) diff_ -= 360;
    if (diff_ < -180) diff_ += 360;
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(start_ + diff_ * t);
}

}  // namespace vmq
