/*
 * Runs execute() once per start, marking it done first so nested updates return.
 */
#include "engine/action/ActionInstant.h"

namespace vmq {

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::update(float) {
    if (done_) return;
    done_ = true;
    execute();
}

}  // namespace vmq
