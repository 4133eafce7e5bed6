/*
 * Wraps a closure as an instant action; clones copy the closure, and an empty one does nothing.
 */
#include "engine/action/CallFunc.h"

namespace vmq {

RefPtr<CallFunc> CallFunc::create(std::function<void()> fn) {
    RefPtr<CallFunc> a = makeRef<CallFunc>();
    a->fn_ = std::move(fn);
    return a;
}

RefPtr<Action> CallFunc::clone() const {
    return create(fn_);
}

void CallFunc::execute() {
    if (fn_) fn_();
}

}  // namespace vmq
