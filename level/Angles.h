#pragma once
// Angle arithmetic of level play. Every angle is in degrees, measured clockwise from straight
// up, which is how the engine measures a sprite's rotation.

#include "engine/base/Math.h"

namespace levelplay {

/// Reduces an angle by whole turns and keeps its sign: a − 360 × trunc(trunc(a) / 360) with
/// integer truncation toward zero. −30 stays −30, 725.5 becomes 5.5. Non-finite input is
/// returned as it is.
[[nodiscard]] float floatmod(float a);

/// Bearing of `who` seen from `centre`: atan(dx / dy) in degrees, +180 below the centre, then
/// brought to be non-negative. With `axisOverrides` the four axis directions are exact (0, 90,
/// 180, 270); without them (the half-gear test) a point straight below reads 0. A point equal
/// to the centre gives NaN.
[[nodiscard]] float bearing(vmq::Vec2 centre, vmq::Vec2 who, bool axisOverrides);

/// Rotation that faces the motion from `from` to `to` during a flight step.
[[nodiscard]] float facingAngle(vmq::Vec2 from, vmq::Vec2 to);

/// The launch-angle watch of fixed and random rings: true when `rotation` is within 7.5° of
/// `target`, taking the wrap at 360 into account.
[[nodiscard]] bool angleWatchFires(float target, float rotation);

/// One 0.01 s ride step: the rider's new rotation on a ring of the given scale (positive turns
/// clockwise, negative counter-clockwise, 0 pins the rider at 0).
[[nodiscard]] float rideStepRotation(float rotation, float step, float ringScale);

/// Position on the rim at `radius` from `centre` for a rider with the given rotation.
[[nodiscard]] vmq::Vec2 rimPosition(vmq::Vec2 centre, float radius, float rotation);

}  // namespace levelplay
