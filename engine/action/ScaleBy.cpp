/*
 * Reuses ScaleTo's interpolation with endX_ and endY_ holding factors instead of final scales, so
 * only the deltas worked out at the start differ.
 */
#include "engine/action/ScaleBy.h"

#include "engine/scene/Node.h"

namespace vmq {

RefPtr<ScaleBy> ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

RefPtr<ScaleBy> ScaleBy::create(float duration, float factorX, float factorY) {
    RefPtr<ScaleBy> a = makeRef<ScaleBy>();
    if (!a->initWithDuration(duration)) return nullptr;
    a->endX_ = factorX;
    a->endY_ = factorY;
    return a;
}

RefPtr<Action> ScaleBy::clone() const {
    return create(duration_, endX_, endY_);
}

RefPtr<Action> ScaleBy::reverse() const {
    return create(duration_, endX_ != 0 ? 1 / endX_ : 0, endY_ != 0 ? 1 / endY_ : 0);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Needs the start scale the base call has just read: from 2 with factor 3 the delta is 2 * 3 -
    // 2 = 4, ending at 6.
    deltaX_ = startX_ * endX_ - startX_;
    deltaY_ = startY_ * endY_ - startY_;
}

}  // namespace vmq
