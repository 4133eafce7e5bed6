#pragma once
// Poses an armature: every bone's transform (relative to its parent bone) at a moment of one
// of its animations. Key values between two key frames are interpolated linearly; the display
// index steps (it takes the earlier key's). Before a track's first key its first key holds,
// after its last key its last key holds; a bone without a track keeps its set-up pose.

#include <vector>

#include "engine/asset/ArmatureData.h"

namespace vmq {

class ArmaturePose {
  public:
    /// The animation frame (fractional) after `seconds` of play: wrapped into [0, duration)
    /// when the animation loops, clamped to [0, duration] when it does not.
    [[nodiscard]] static float frameAt(const ArmatureAnimation& anim, float seconds);

    /// Local transforms of all bones at `frame` of `anim` (nullptr: the set-up pose).
    [[nodiscard]] static std::vector<BoneTransform> at(const ArmatureData& arm,
                                                       const ArmatureAnimation* anim, float frame);

    /// Node-space transform of each bone (parents applied), for the local poses `local`.
    [[nodiscard]] static std::vector<AffineTransform> worldTransforms(
        const ArmatureData& arm, const std::vector<BoneTransform>& local);

    /// The affine transform of one local bone transform: scale, then rotate (clockwise), then
    /// translate.
    [[nodiscard]] static AffineTransform toAffine(const BoneTransform& t);
};

}  // namespace vmq
