#pragma once
// TransformTrail: the last few places a node had, each with the game time it had it, so a
// frame drawn between game steps (or between the 0.01 s ticks of a motion inside one step)
// can show the node where it was at the draw time instead of where the last step left it.
//
// A change arrives with its moment (MotionClock): a node that rested before gets its old place
// at the start of the change's span, so motion that starts after a rest is drawn from where it
// started, not glided over the whole rest. Rotations take the short way round; a scale that
// changes sign (a mirror) switches half way instead of squashing through zero.

#include <array>
#include <cstddef>

#include "engine/base/Math.h"

namespace vmq {

/// Where a node is in its parent: the parts of its transform that move.
struct Pose {
    Vec2 position;
    float rotation = 0;  ///< degrees clockwise
    float scaleX = 1, scaleY = 1;
};

class TransformTrail {
  public:
    /// The pose went from `before` to `after` at game time `time`, over the `span` seconds
    /// before it.
    void note(const Pose& before, const Pose& after, double time, double span);
    /// The pose at game time `time` into `out`; false when the node has not changed since
    /// `time` (draw it as it is).
    [[nodiscard]] bool poseAt(double time, Pose& out) const;
    /// Forgets the trail: the node is drawn where it is.
    void clear() { count_ = 0; }

  private:
    struct Sample {
        double time = 0;
        Pose pose;
    };
    void push(double time, const Pose& pose);

    // Enough for two steps of 0.005 s ticks: frames are drawn at most two steps behind.
    static constexpr std::size_t kSamples = 8;
    std::array<Sample, kSamples> samples_{};
    std::size_t count_ = 0;  // oldest first
};

}  // namespace vmq
