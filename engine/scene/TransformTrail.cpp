#include "engine/scene/TransformTrail.h"

#include <algorithm>

namespace vmq {
namespace {

float lerp(float a, float b, float u) {
    return a + (b - a) * u;
}

float lerpDegrees(float a, float b, float u) {
    float d = b - a;
    while (d > 180) d -= 360;
    while (d < -180) d += 360;
    return a + d * u;
}

// A mirror flips half way: nothing is drawn squashed flat between the two sides.
float lerpScale(float a, float b, float u) {
    if ((a < 0) != (b < 0)) return u < 0.5f ? a : b;
    return lerp(a, b, u);
}

}  // namespace

void TransformTrail::push(double time, const Pose& pose) {
    if (count_ == kSamples) {
        std::move(samples_.begin() + 1, samples_.end(), samples_.begin());
        --count_;
    }
    samples_[count_++] = {time, pose};
}

void TransformTrail::note(const Pose& before, const Pose& after, double time, double span) {
    const double start = time - span;
    // At rest until this change began: the old pose holds up to the start of its span.
    if (count_ == 0 || samples_[count_ - 1].time < start) push(start, before);
    Sample& newest = samples_[count_ - 1];
    // A later change of the same moment (or one stamped earlier within the same step)
    // replaces the newest pose: that is where the node is at the end.
    if (newest.time >= time)
        newest.pose = after;
    else
        push(time, after);
}

bool TransformTrail::poseAt(double time, Pose& out) const {
    if (count_ == 0 || time >= samples_[count_ - 1].time) return false;
    if (time <= samples_[0].time) {
        out = samples_[0].pose;
        return true;
    }
    std::size_t i = 0;
    while (samples_[i + 1].time <= time) ++i;
    const Sample& a = samples_[i];
    const Sample& b = samples_[i + 1];
    const auto u = static_cast<float>((time - a.time) / (b.time - a.time));
    out.position = {lerp(a.pose.position.x, b.pose.position.x, u),
                    lerp(a.pose.position.y, b.pose.position.y, u)};
    out.rotation = lerpDegrees(a.pose.rotation, b.pose.rotation, u);
    out.scaleX = lerpScale(a.pose.scaleX, b.pose.scaleX, u);
    out.scaleY = lerpScale(a.pose.scaleY, b.pose.scaleY, u);
    return true;
}

}  // namespace vmq
