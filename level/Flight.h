#pragma once
// The three motions' formulas and the launch-speed rules, free of any scene.

#include <optional>

#include "engine/base/Math.h"

namespace levelplay {

/// Launch speeds in points per second, chosen by the object the character leaves.
struct LaunchSpeeds {
    float fast = 1000;   ///< fixed and random rings, rebound pads
    float slow = 250;    ///< normal rings, timers, half gears, stealth rings, conveyors
    float medium = 720;  ///< jump rings
    float low = 450;     ///< TNT blasts
};

/// Gravity of flights and falls, points per second squared.
inline constexpr float kGravity = 980;
/// Growth of the flight's time parameter per 0.01 s tick (0.75 units per second of game time).
inline constexpr double kFlightTimeStep = 0.0075;
/// Speed of the horizontal drop-off at a conveyor's end.
inline constexpr float kConveyorDropSpeed = 150;

/// The speed a launch from an object of `type` sets; `current` when the type does not set one
/// (gears, roses and every type from 12 up).
[[nodiscard]] float speedForType(int type, float current, const LaunchSpeeds& speeds = {});

/// Object type whose speed a launch in direction `d` (degrees) takes: 8 (low) in [150, 210],
/// 3 (medium) in [120, 240], else `fastType` (1 for rings, 5 for rebounds).
[[nodiscard]] int speedTypeForDirection(float d, int fastType);

/// Next value of the flight time after one tick: the step is added in double precision.
[[nodiscard]] float advanceFlightTime(float t);

/// Position on the launch parabola from `origin` at `angle` with speed `v` and gravity `g` after
/// time parameter `t`; nothing when the angle lies outside [0, 360).
[[nodiscard]] std::optional<vmq::Vec2> flightPosition(vmq::Vec2 origin, float angle, float v,
                                                      float g, float t);

/// Height after falling straight down from `originY` for time parameter `t`.
[[nodiscard]] float fallHeight(float originY, float g, float t);

/// Ride step per 0.01 s tick for one full turn in `period` seconds.
[[nodiscard]] float rideStepFor(float period);

}  // namespace levelplay
