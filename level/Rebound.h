#pragma once
// Where a rebound pad sends the character, and on which side a half gear is safe to touch.

#include "engine/base/Math.h"

namespace levelplay {

/// New launch direction after the character (centre `who`, flying in direction `heading`)
/// bounces off the pad centred at `pad`; `current` when the two centres coincide or the
/// heading lies outside [0, 360). The result always lies in [0, 360): a bounce that leaves the
/// pad while already moving away from it would otherwise give a negative direction, which the
/// flight step cannot move along and which would leave the character hanging in the air.
[[nodiscard]] float reboundAngle(vmq::Vec2 pad, vmq::Vec2 who, float heading, float current);

/// True when the character at `who` meets the half gear centred at `gear` (rotated by
/// `gearRotation`) on its safe half. An exact hit on either edge is unsafe.
[[nodiscard]] bool halfGearSafe(vmq::Vec2 gear, vmq::Vec2 who, float gearRotation);

}  // namespace levelplay
