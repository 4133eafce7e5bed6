/*
 * Reuses MoveBy by working out the offset to the end position at start; a move from outside
 * meanwhile therefore shifts where it ends.
 */
#include "engine/action/MoveTo.h"

#include "engine/scene/Node.h"

namespace vmq {

RefPtr<MoveTo> MoveTo::create(float duration, Vec2 position) {
    RefPtr<MoveTo> a = makeRef<MoveTo>();
    if (!a->initWithDuration(duration)) return nullptr;
    a->end_ = position;
    return a;
}

RefPtr<Action> MoveTo::clone() const {
    return create(duration_, end_);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    delta_ = end_ - target->getPosition();
}

}  // namespace vmq
