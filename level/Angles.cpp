#include "level/Angles.h"

#include <cmath>
#include <limits>

namespace levelplay {

namespace {
constexpr float kDegPerRad = 57.29578f;
}

float floatmod(float a) {
    if (!std::isfinite(a)) return a;
    constexpr float kIntLimit = 2.0e9f;
    if (std::fabs(a) >= kIntLimit) {
        // Beyond int range the integer path would overflow; whole turns are then all that is left.
        return a - 360.0f * std::trunc(std::trunc(a) / 360.0f);
    }
    // Whole turns are counted in integers on purpose: the fraction of a turn stays in `a`.
    const int turns = static_cast<int>(a) / 360;
    return a - 360.0f * static_cast<float>(turns);
}

float bearing(vmq::Vec2 centre, vmq::Vec2 who, bool axisOverrides) {
    const float dx = who.x - centre.x;
    const float dy = who.y - centre.y;
    float b = std::atan(dx / dy) * kDegPerRad;
    if (dy < 0 && dx != 0) b += 180.0f;
    if (axisOverrides) {
        if (dx == 0 && dy > 0) b = 0;
        if (dx == 0 && dy < 0) b = 180;
        if (dx > 0 && dy == 0) b = 90;
        if (dx < 0 && dy == 0) b = 270;
    }
    if (b < 0) b += 360.0f;
    return b;
}

float facingAngle(vmq::Vec2 from, vmq::Vec2 to) {
    // The heading is the bearing of the old position seen from the new one, turned half a turn.
    const float h = bearing(to, from, true);
    return floatmod(h + 180.0f);
}

bool angleWatchFires(float target, float rotation) {
    const float a = target;
    const float r = rotation;
    if (a + 7.5f > 360.0f) return r >= a - 7.5f || r < a - 352.5f;
    if (a - 7.5f < 0.0f) return r <= a + 7.5f || r >= a + 352.5f;
    return a - 7.5f <= r && r <= a + 7.5f;
}

float rideStepRotation(float rotation, float step, float ringScale) {
    if (ringScale > 0) return floatmod(rotation + step);
    if (ringScale < 0) {
        float r = rotation - step;
        if (r < 0) r += 360.0f;
        return r;
    }
    return 0.0f;
}

vmq::Vec2 rimPosition(vmq::Vec2 centre, float radius, float rotation) {
    const float r = (90.0f - rotation) * vmq::kPi / 180.0f;
    return {centre.x + radius * std::cos(r), centre.y + radius * std::sin(r)};
}

}  // namespace levelplay
