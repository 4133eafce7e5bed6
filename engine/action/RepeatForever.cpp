/*
 * Steps an inner action directly and restarts it whenever it is done, so it never reports an end
 * itself. Time past the end of a timed run is carried into the next.
 */
#include "engine/action/RepeatForever.h"

#include <limits>

#include "engine/action/ActionInterval.h"

namespace vmq {

RefPtr<RepeatForever> RepeatForever::create(Action* action) {
    if (!action || dynamic_cast<const RepeatForever*>(action)) return nullptr;
    RefPtr<RepeatForever> r = makeRef<RepeatForever>();
    r->inner_ = action;
    // Points at the object inner_ owns, or is null for an action with no elapsed time to carry
    // over.
    r->timed_ = dynamic_cast<ActionInterval*>(action);
    r->duration_ = std::numeric_limits<float>::max();
    return r;
}

RefPtr<Action> RepeatForever::clone() const {
    return create(inner_->clone());
}

RefPtr<Action> RepeatForever::reverse() const {
    RefPtr<Action> r = inner_->reverse();
    return r ? RefPtr<Action>(create(r)) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    // Several short runs may fit in one long frame; the guard keeps zero-length ones finite.
    for (int guard = 0; guard < 1000 && target_ && inner_->isDone(); ++guard) {
        double over = 0;
        // Read before the restart, which sets elapsed time back to 0. A 0.5 s run that has reached
        // 0.6 s leaves 0.1 s for the next.
        if (timed_) over = timed_->getElapsed() - double(timed_->getDuration());
        inner_->stop();
        inner_->startWithTarget(target_);
        // An inner action without duration is thus restarted once per step.
        if (over <= 1e-9 || inner_->getDuration() <= 0) break;
        inner_->step(static_cast<float>(over));
    }
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

}  // namespace vmq
