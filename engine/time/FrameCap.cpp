#include "engine/time/FrameCap.h"

#include <algorithm>

namespace vmq {
namespace {
// Frames this much faster than the display, this many in a row, mean vsync does not hold them.
constexpr double kFastShare = 0.75;
constexpr int kFastFramesToEngage = 30;
}  // namespace

FrameCap::FrameCap(double period, bool vsync) : period_(period), engaged_(!vsync) {}

double FrameCap::afterPresent(double now) {
    if (!engaged_) {
        const bool fast = lastPresent_ >= 0 && now - lastPresent_ < kFastShare * period_;
        fastFrames_ = fast ? fastFrames_ + 1 : 0;
        lastPresent_ = now;
        if (fastFrames_ < kFastFramesToEngage) return 0;
        engaged_ = true;
    }
    // More than a frame late: the next slot starts now rather than rushing to catch up.
    if (nextFrame_ < 0 || now > nextFrame_ + period_) nextFrame_ = now;
    const double wait = std::max(0.0, nextFrame_ - now);
    nextFrame_ += period_;
    return wait;
}

}  // namespace vmq
