#pragma once
// How the character meets the level's objects: its contact disc, a share of its half height
// that depends on what it meets, against an object's circle or box.

#include "engine/base/Math.h"

namespace levelplay {

// Share of the character's half height its contact disc takes, by what it is tested against.
inline constexpr float kBoxFactor = 0.18f;   ///< windows and trap zones
inline constexpr float kRingFactor = 0.5f;   ///< rings, pads, TNT, black holes, conveyors
inline constexpr float kGearFactor = 0.35f;  ///< a whole gear
inline constexpr float kTrapFactor = 0.18f;  ///< roses, traps, bats and thrown things

/// True when the disc at `c` of radius `r` touches or overlaps `box`.
[[nodiscard]] bool circleMeetsBox(vmq::Vec2 c, float r, const vmq::Rect& box);

}  // namespace levelplay
