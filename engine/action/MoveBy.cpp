/*
 * Moves a node by writing start_ plus a share of delta_, after first taking in any movement made
 * by others.
 */
#include "engine/action/MoveBy.h"

#include "engine/scene/Node.h"

namespace vmq {

RefPtr<MoveBy> MoveBy::create(float duration, Vec2 delta) {
    RefPtr<MoveBy> a = makeRef<MoveBy>();
    if (!a->initWithDuration(duration)) return nullptr;
    a->delta_ = delta;
    return a;
}

RefPtr<Action> MoveBy::clone() const {
    return create(duration_, delta_);
}
RefPtr<Action> MoveBy::reverse() const {
    return create(duration_, -delta_);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    const Vec2 now = target_->getPosition();
    // If the last write was (5, 0) and the node is now at (5, 10), start_ moves by (0, 10) and the
    // rest follows.
    start_ += now - previous_;
    const Vec2 next = start_ + delta_ * t;
    target_->setPosition(next);
    previous_ = next;
}

}  // namespace vmq
