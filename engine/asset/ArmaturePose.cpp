/*
 * Turns a moment of an animation into bone transforms in separate steps. Play time becomes a
 * frame, that frame is sampled per track and laid over the set-up pose, and the resulting local
 * transforms are multiplied down the bone hierarchy. Nothing is kept between calls, so the caller
 * carries the frame and the local poses from one step to the next.
 */
#include "engine/asset/ArmaturePose.h"

#include <algorithm>
#include <cmath>

namespace vmq {

namespace {

float lerp(float a, float b, float f) {
    return a + (b - a) * f;
}
Vec2 lerp(Vec2 a, Vec2 b, float f) {
    return {lerp(a.x, b.x, f), lerp(a.y, b.y, f)};
}

// The key values at `frame` of one track.
ArmatureKey sample(const ArmatureTrack& track, float frame) {
    // Needs a non-empty track whose keys are sorted by frame; at() skips empty tracks before
    // calling.
    const auto& keys = track.keys;
    if (frame <= static_cast<float>(keys.front().frame)) return keys.front();
    if (frame >= static_cast<float>(keys.back().frame)) return keys.back();
    // The first key after `frame`; keys are few, but a binary search keeps long tracks cheap.
    const auto next = std::upper_bound(
        keys.begin(), keys.end(), frame,
        [](float f, const ArmatureKey& k) { return f < static_cast<float>(k.frame); });
    // The early returns leave `frame` strictly between the first and last key, so `next` is
    // neither begin nor end. It also holds that a.frame <= frame < b.frame, so the divisor below
    // stays positive even when two keys share a frame. Keys at 10 and 20 with frame 15 give f =
    // 0.5.
    const ArmatureKey& b = *next;
    const ArmatureKey& a = *(next - 1);
    const float f = (frame - static_cast<float>(a.frame)) / static_cast<float>(b.frame - a.frame);
    ArmatureKey out = a;  // the display steps: the earlier key's holds
    out.position = lerp(a.position, b.position, f);
    out.rotation = lerp(a.rotation, b.rotation, f);
    out.scale = lerp(a.scale, b.scale, f);
    out.opacity = lerp(a.opacity, b.opacity, f);
    return out;
}

}  // namespace

float ArmaturePose::frameAt(const ArmatureAnimation& anim, float seconds) {
    const float d = static_cast<float>(anim.duration);
    const float f = std::max(0.0f, seconds) * anim.frameRate;
    // An overflowing product would turn into NaN in fmod.
    if (!std::isfinite(f)) return anim.loop ? 0 : d;
    if (anim.loop) {
        const float w = std::fmod(f, d);
        // A zero duration makes fmod return NaN, which fails this comparison and yields 0. With
        // duration 30, frame 70 wraps to 10.
        return w < d ? w : 0;
    }
    return std::min(f, d);
}

std::vector<BoneTransform> ArmaturePose::at(const ArmatureData& arm, const ArmatureAnimation* anim,
                                            float frame) {
    std::vector<BoneTransform> pose;
    pose.reserve(arm.bones.size());
    for (const ArmatureBone& b : arm.bones) pose.push_back(b.setup);
    if (!anim) return pose;
    for (const ArmatureTrack& track : anim->tracks) {
        if (track.bone < 0 || static_cast<size_t>(track.bone) >= pose.size() || track.keys.empty())
            continue;
        const ArmatureKey k = sample(track, frame);
        const auto bone = static_cast<size_t>(track.bone);
        BoneTransform& t = pose[bone];
        // Keys are relative to the set-up pose: position and rotation add, scale and opacity
        // multiply. Opacity 200 under a key of 127.5 gives 100. Reading from `s`, not `t`, means a
        // second track for the same bone replaces the first instead of stacking on it.
        const BoneTransform& s = arm.bones[bone].setup;
        t.position = s.position + k.position;
        t.rotation = s.rotation + k.rotation;
        t.scale = {s.scale.x * k.scale.x, s.scale.y * k.scale.y};
        t.opacity = s.opacity * k.opacity / 255.0f;
        if (k.display) t.display = *k.display;
    }
    return pose;
}

AffineTransform ArmaturePose::toAffine(const BoneTransform& t) {
    // Clockwise degrees: a positive rotation turns +x toward -y.
    const float r = degToRad(t.rotation);
    const float c = std::cos(r), s = std::sin(r);
    return {c * t.scale.x, -s * t.scale.x, s * t.scale.y,
            c * t.scale.y, t.position.x,   t.position.y};
}

std::vector<AffineTransform> ArmaturePose::worldTransforms(
    const ArmatureData& arm, const std::vector<BoneTransform>& local) {
    std::vector<AffineTransform> out(arm.bones.size());
    for (size_t i = 0; i < arm.bones.size() && i < local.size(); ++i) {
        const AffineTransform own = toAffine(local[i]);
        const int p = arm.bones[i].parent;
        // A parent must come before its child, because its world transform has to be finished
        // already. Any other parent index makes the bone a root.
        const bool hasParent = p >= 0 && static_cast<size_t>(p) < i;
        out[i] = hasParent ? out[static_cast<size_t>(p)] * own : own;
    }
    return out;
}

}  // namespace vmq
