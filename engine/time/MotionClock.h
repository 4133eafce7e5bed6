#pragma once
// MotionClock: which game moment a change to the scene belongs to, and which moment a display
// frame shows. The director and the scheduler set the moment while they step (an action's
// change belongs to the end of its step, an interval callback's to the time it was due); nodes
// stamp their transform changes with it, and a frame drawn between two steps shows every node
// where it was at the draw time (Node, TransformTrail).
//
// Main thread only; process-wide, as the director is.

#include <limits>

namespace vmq {

/// The game moment a change to the scene belongs to.
struct MotionMoment {
    /// Game seconds the change belongs to.
    double time = 0;
    /// The change came about over this many seconds before `time` (the step, or a
    /// shorter interval between callbacks).
    double span = 0;
    /// True while game time stands still (outside steps, the director paused): changes
    /// then show at once, with nothing drawn between.
    bool still = true;
};

class MotionClock {
  public:
    using Moment = MotionMoment;
    static void setMoment(const Moment& moment) { moment_ = moment; }
    [[nodiscard]] static const Moment& moment() { return moment_; }

    /// The game time the frame being drawn shows; latest() draws every node as it is now.
    static void setDrawTime(double time) { drawTime_ = time; }
    [[nodiscard]] static double drawTime() { return drawTime_; }
    [[nodiscard]] static constexpr double latest() {
        return std::numeric_limits<double>::infinity();
    }

  private:
    static inline Moment moment_{};
    static inline double drawTime_ = latest();
};

}  // namespace vmq
