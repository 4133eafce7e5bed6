#include "engine/time/FixedSteps.h"

#include <algorithm>
#include <cassert>

namespace vmq {
namespace {
// A display frame of exactly one step must give exactly one step despite rounding (a 60 Hz
// display then runs one step every frame, never 0 then 2).
constexpr double kSlack = 1e-9;
}  // namespace

FixedSteps::FixedSteps(const Config& config) : config_(config) {
    assert(config_.step > 0 && config_.maxStepsPerFrame > 0);
}

int FixedSteps::advance(double elapsed) {
    pending_ += std::max(elapsed, 0.0);
    int due = 0;
    while (pending_ + kSlack >= config_.step && due < config_.maxStepsPerFrame) {
        pending_ = std::max(pending_ - config_.step, 0.0);
        ++due;
    }
    // Beyond the limit the time is dropped: the game slows rather than stepping on and on.
    if (pending_ + kSlack >= config_.step) pending_ = 0;
    return due;
}

}  // namespace vmq
