/*
 * Decides which of a level's objects are kept. keepPlayable judges each object by its own values,
 * and keepWithinLimits then counts those of the limited types. Both keep file order and note each
 * dropped object with its id. The limits are also the sizes of the fixed arrays in LevelState, so
 * raising one enlarges its array too.
 */
#include "level/LevelLimits.h"

#include <fmt/format.h>

#include <cmath>
#include <initializer_list>
#include <map>

#include "level/ObjectFaults.h"
#include "level/ObjectKind.h"

namespace levelplay {

int capacityOf(int type) {
    switch (kindOf(type)) {
        case ObjectKind::AirTrapZone:
        case ObjectKind::SpikedTrapZone:
        case ObjectKind::BatZone:
            return kMaxZonesPerKind;
        case ObjectKind::Timer:
            return kMaxTimers;
        case ObjectKind::Tnt:
            return kMaxTnts;
        case ObjectKind::ExitPoint:
            return kMaxExitPoints;
        default:
            return -1;
    }
}

namespace {

bool isZone(int type) {
    // Relies on the three zone kinds having consecutive numbers, 27 to 29.
    return type >= typeNumber(ObjectKind::AirTrapZone) && type <= typeNumber(ObjectKind::BatZone);
}

/// Why `o` cannot be played, or "" when it can.
std::string faultOf(const LevelObject& o, MapArea map) {
    if (o.type < 0 || o.type > kLastObjectType) {
        return fmt::format("left out: type outside 0 to {}", kLastObjectType);
    }
    const std::initializer_list<float> values = {
        o.x, o.y, static_cast<float>(o.angle), o.scale, o.rotatetime, o.tw, o.th, o.mx, o.my, o.mt};
    for (const float v : values) {
        // The isfinite test is needed for NaN, which compares false with everything and would slip
        // through this limit and the checks below.
        if (!std::isfinite(v) || std::abs(v) > kMaxObjectValue) {
            return fmt::format("left out: a number beyond {:g}", kMaxObjectValue);
        }
    }
    if (isZone(o.type) && (o.tw <= 0 || o.th <= 0)) {
        return "left out: a zone needs \"tw\" and \"th\" above 0";
    }
    // On a map 800 wide, x may run from -800 to 1600, both ends included.
    if (o.x < -map.width || o.x > 2 * map.width || o.y < -map.height || o.y > 2 * map.height) {
        return "left out: it lies far outside the map";
    }
    return {};
}

}  // namespace

std::vector<LevelObject> keepPlayable(const std::vector<LevelObject>& objects, MapArea map,
                                      ObjectFaults& faults) {
    std::vector<LevelObject> kept;
    kept.reserve(objects.size());
    for (const LevelObject& o : objects) {
        if (const std::string fault = faultOf(o, map); !fault.empty()) {
            faults.note(fault, o.id);
            continue;
        }
        kept.push_back(o);
    }
    return kept;
}

std::vector<LevelObject> keepWithinLimits(std::vector<LevelObject> objects, ObjectFaults& faults) {
    std::vector<LevelObject> kept;
    kept.reserve(objects.size());
    std::map<int, int> seen;
    for (LevelObject& o : objects) {
        const int limit = capacityOf(o.type);
        // A type without a limit gives -1 and is not counted. For bat zones the sixth raises the
        // count to 6, above 5, and is dropped, as are later ones.
        if (limit >= 0 && ++seen[o.type] > limit) {
            faults.note(
                fmt::format("left out: a level holds at most {} objects of type {}", limit, o.type),
                o.id);
            continue;
        }
        kept.push_back(o);
    }
    return kept;
}

}  // namespace levelplay
