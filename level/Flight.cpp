/*
 * Holds the arithmetic of launches, flights, falls and rides as functions without state. The type
 * from speedTypeForDirection suits speedForType, and advanceFlightTime steps the t that
 * flightPosition takes.
 */
#include "level/Flight.h"

#include <cmath>

#include "level/ObjectKind.h"

namespace levelplay {

float speedForType(int type, float current, const LaunchSpeeds& speeds) {
    switch (kindOf(type)) {
        case ObjectKind::NormalRing:
        case ObjectKind::Timer:
        case ObjectKind::HalfGear:
        case ObjectKind::StealthRing:
        case ObjectKind::Conveyor:
            return speeds.slow;
        case ObjectKind::FixedRing:
        case ObjectKind::RandomRing:
        case ObjectKind::ReboundPad:
            return speeds.fast;
        case ObjectKind::JumpRing:
            return speeds.medium;
        case ObjectKind::Tnt:
            return speeds.low;
        default:
            return current;
    }
}

int speedTypeForDirection(float d, int fastType) {
    // The narrow band is tested first because 180 fits both; 130 fails here and gets JumpRing
    // below.
    if (d >= 150 && d <= 210) return typeNumber(ObjectKind::Tnt);
    if (d >= 120 && d <= 240) return typeNumber(ObjectKind::JumpRing);
    return fastType;
}

float advanceFlightTime(float t) {
    return static_cast<float>(static_cast<double>(t) + kFlightTimeStep);
}

std::optional<vmq::Vec2> flightPosition(vmq::Vec2 origin, float angle, float v, float g, float t) {
    // Negated so that NaN, which fails both comparisons, is refused too.
    if (!(angle >= 0 && angle < 360)) return std::nullopt;
    // Turns clockwise-from-up into counter-clockwise-from-right: 90 gives 0 radians, 0 gives a
    // quarter turn.
    const float r = (90.0f - angle) * vmq::kPi / 180.0f;
    return vmq::Vec2{origin.x + v * t * std::cos(r),
                     origin.y + v * t * std::sin(r) - g * t * t / 2};
}

float fallHeight(float originY, float g, float t) {
    return originY - g * t * t / 2;
}

float rideStepFor(float period) {
    // A period of 2 is 200 ticks, so 1.8 degrees each.
    return 360.0f / (period / 0.01f);
}

}  // namespace levelplay
