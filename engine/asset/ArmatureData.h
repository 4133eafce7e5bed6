#pragma once
// Skeletal animations (.ExportJson, docs/formats.md) as data: armatures with their bone tree,
// displays and animations of per-bone key frames. Built by ArmatureParser; posed by
// ArmaturePose; shown by the Armature node (engine/armature).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace vmq {

/// One picture a bone can show.
struct ArmatureDisplay {
    enum class Kind { Frame, File };
    Kind kind = Kind::Frame;
    std::string name;  ///< sprite-frame name, or a resolved picture path (empty: refused)
    Vec2 anchor{0.5f, 0.5f};
    Vec2 offset;  ///< picture position in the bone's space
};

/// A bone's transform relative to its parent bone; also the result of posing.
struct BoneTransform {
    Vec2 position;
    float rotation = 0;  ///< degrees clockwise
    Vec2 scale{1, 1};
    float opacity = 255;  ///< 0..255, multiplied down the tree when drawn
    int display = 0;      ///< index into the bone's displays, -1 = nothing shown
};

struct ArmatureBone {
    std::string name;
    int parent = -1;  ///< index of the parent bone (always lower than this bone's), -1 = root
    int z = 0;
    BoneTransform setup;
    std::vector<ArmatureDisplay> displays;
};

/// A key frame: offsets from the set-up pose that hold at `frame`.
struct ArmatureKey {
    int frame = 0;
    Vec2 position;               ///< added to the set-up position
    float rotation = 0;          ///< added to the set-up rotation
    Vec2 scale{1, 1};            ///< multiplies the set-up scale
    float opacity = 255;         ///< multiplies the set-up opacity (/255)
    std::optional<int> display;  ///< absent: the set-up display
};

struct ArmatureTrack {
    int bone = 0;                   ///< bone index
    std::vector<ArmatureKey> keys;  ///< strictly increasing frames, at least one
};

struct ArmatureAnimation {
    std::string name;
    float frameRate = 60;  ///< frames per second
    int duration = 1;      ///< frames
    bool loop = false;
    std::vector<ArmatureTrack> tracks;

    [[nodiscard]] float durationSeconds() const { return static_cast<float>(duration) / frameRate; }
};

struct ArmatureData {
    std::string name;
    std::vector<ArmatureBone> bones;  ///< parents before children
    std::vector<ArmatureAnimation> animations;

    /// Index of the bone / animation named `n`, or -1.
    [[nodiscard]] int boneIndex(std::string_view n) const {
        for (size_t i = 0; i < bones.size(); ++i)
            if (bones[i].name == n) return static_cast<int>(i);
        return -1;
    }
    [[nodiscard]] int animationIndex(std::string_view n) const {
        for (size_t i = 0; i < animations.size(); ++i)
            if (animations[i].name == n) return static_cast<int>(i);
        return -1;
    }
};

/// One .ExportJson file.
struct ArmatureFile {
    std::string file;
    std::vector<std::string> spriteSheets;  ///< resolved plist paths
    std::vector<ArmatureData> armatures;
};

}  // namespace vmq
