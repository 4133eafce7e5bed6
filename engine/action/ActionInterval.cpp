#include "engine/action/ActionInterval.h"

#include <algorithm>
#include <cmath>

namespace vmq {
namespace {
// Frame times summed in floating point land a hair short of a duration they should reach.
constexpr double kSlack = 1e-6;
}  // namespace

bool ActionInterval::initWithDuration(float duration) {
    if (std::isnan(duration)) return false;
    duration_ = std::max(0.0f, duration);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    float fraction = 1;
    if (duration_ > 0 && elapsed_ + kSlack < duration_)
        fraction = static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
    update(fraction);
}

bool ActionInterval::isDone() const {
    return elapsed_ + kSlack >= duration_;
}

}  // namespace vmq
