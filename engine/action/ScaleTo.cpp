/*
 * Moves a node's scale in a straight line: startWithTarget reads the scale the node has then and
 * stores the difference to the end values, and update sets start + delta * t.
 */
#include "engine/action/ScaleTo.h"

#include "engine/scene/Node.h"

namespace vmq {

RefPtr<ScaleTo> ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

RefPtr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    RefPtr<ScaleTo> a = makeRef<ScaleTo>();
    if (!a->initWithDuration(duration)) return nullptr;
    a->endX_ = scaleX;
    a->endY_ = scaleY;
    return a;
}

RefPtr<Action> ScaleTo::clone() const {
    return create(duration_, endX_, endY_);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    // From 1 to 3 the delta is 2, so t = 0.25 sets 1.5.
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t) {
    if (target_) target_->setScale(startX_ + deltaX_ * t, startY_ + deltaY_ * t);
}

}  // namespace vmq
