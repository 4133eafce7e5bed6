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
    // Elapsed time is summed in double so long actions do not drift.
    elapsed_ += static_cast<double>(dt);
    const auto duration = static_cast<double>(duration_);
    float fraction = 1;
    if (duration > 0 && elapsed_ + kSlack < duration)
        fraction = static_cast<float>(std::clamp(elapsed_ / duration, 0.0, 1.0));
    update(fraction);
}

bool ActionInterval::isDone() const {
    return elapsed_ + kSlack >= static_cast<double>(duration_);
}

}  // namespace vmq
