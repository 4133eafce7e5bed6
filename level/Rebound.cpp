#include "level/Rebound.h"

#include "level/Angles.h"

namespace levelplay {

namespace {

bool in(float x, float lo, float hi) {
    return x >= lo && x < hi;
}

// The bounce rule table, tried row by row; `reduced` tells whether floatmod applies.
float bounce(vmq::Vec2 p, vmq::Vec2 q, float x, float a, bool& reduced) {
    reduced = true;
    if (p.x <= q.x && p.y < q.y) {  // above, right or straight above
        if (in(x, 0, 90) || in(x, 270, 360)) return 540 - x + 2 * a;
        if (in(x, 90, 180)) return 2 * a + 180 - x;
        if (a + 180 > x) return 2 * a + 180 - x;
        if (a + 180 < x) return 540 - x + 2 * a;
        reduced = false;
        return x - 180;
    }
    if (p.x < q.x && p.y >= q.y) {  // right, below
        if (in(x, 0, 90)) return 2 * a - x - 180;
        if (in(x, 90, 270)) return 180 - x + 2 * a;
        if (a + 180 != x) return 180 - x + 2 * a;
        reduced = false;
        return x - 180;
    }
    if (p.x >= q.x && p.y > q.y) {  // below, left or straight below
        if (in(x, 0, 90)) {
            if (a - 180 != x) return 2 * a - x - 180;
            reduced = false;
            return x + 180;
        }
        if (in(x, 90, 270)) return 3 * x - 2 * a + 180;
        return 180 - x + 2 * a;
    }
    // left, above
    if (in(x, 0, 90) || in(x, 270, 360)) return 2 * a - x - 180;
    if (in(x, 90, 180)) {
        if (a - 180 > x) return 900 - 2 * a - x;
        if (a - 180 < x) return 2 * a - x - 180;
        reduced = false;
        return x + 180;
    }
    return 2 * a - x - 180;
}

}  // namespace

float reboundAngle(vmq::Vec2 pad, vmq::Vec2 who, float heading, float current) {
    if (pad == who || !(heading >= 0 && heading < 360)) return current;
    const float a = bearing(pad, who, true);
    bool reduced = true;
    float result = bounce(pad, who, heading, a, reduced);
    if (reduced) result = floatmod(result);
    if (result < 0) result += 360.0f;
    // A result a hair below zero rounds up to a full turn, which the flight cannot take:
    // that direction is straight up.
    if (result >= 360.0f) result -= 360.0f;
    return result;
}

bool halfGearSafe(vmq::Vec2 gear, vmq::Vec2 who, float gearRotation) {
    const float a = bearing(gear, who, false);
    const float x = gearRotation >= 0 ? floatmod(gearRotation) : floatmod(gearRotation + 360.0f);
    if (x >= 0 && x < 180) return x < a && a < x + 180;
    if (x >= 180 && x < 360) return (x < a && a < 360) || (0 < a && a < floatmod(x + 180));
    return false;
}

}  // namespace levelplay
