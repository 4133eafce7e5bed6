/*
 * Sets both target pointers at the start; stop() clears only target_.
 */
#include "engine/action/Action.h"

namespace vmq {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

}  // namespace vmq
