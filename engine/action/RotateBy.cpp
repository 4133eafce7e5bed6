/*
 * Turns a node by a fixed angle from the rotation it has at the start.
 */
#include "engine/action/RotateBy.h"

#include "engine/scene/Node.h"

namespace vmq {

RefPtr<RotateBy> RotateBy::create(float duration, float degrees) {
    RefPtr<RotateBy> a = makeRef<RotateBy>();
    if (!a->initWithDuration(duration)) return nullptr;
    a->angle_ = degrees;
    return a;
}

RefPtr<Action> RotateBy::clone() const {
    return create(duration_, angle_);
}
RefPtr<Action> RotateBy::reverse() const {
    return create(duration_, -angle_);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    // Worked out from start_ each time, so rounding does not add up, but a rotation set from
    // outside is overwritten, unlike in MoveBy.
    if (target_) target_->setRotation(start_ + angle_ * t);
}

}  // namespace vmq
