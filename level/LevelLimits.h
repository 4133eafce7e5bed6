#pragma once
// What a level may hold: the fixed capacities (five trigger zones of each kind, twenty timers,
// TNTs and black-hole exit points, a thousand objects in all) and the values an object needs
// to be played. Objects that break a rule are left out at load, noted in the file's faults.

#include <vector>

#include "level/LevelObject.h"
#include "level/ObjectKind.h"

namespace levelplay {

class ObjectFaults;

inline constexpr int kMaxZonesPerKind = 5;
inline constexpr int kMaxTimers = 20;
inline constexpr int kMaxTnts = 20;
inline constexpr int kMaxExitPoints = 20;
/// Objects read from one level file; the game's levels hold about twenty.
inline constexpr int kMaxObjects = 1000;
/// Object kinds are 0 to this.
inline constexpr int kLastObjectType = typeNumber(ObjectKind::BatZone);
/// Largest size of any number of an object (points, seconds, degrees, scales).
inline constexpr float kMaxObjectValue = 100000;

/// How many objects of `type` a level holds at most (zones 5 of each kind; timers, TNTs and
/// exit points 20); -1 for a type with no count of its own.
[[nodiscard]] int capacityOf(int type);

/// The map's size in points; objects may stand up to one map size outside it.
struct MapArea {
    float width = 0;
    float height = 0;
};

/// Leaves out every object of a type outside 0 to 29, with a number beyond ±100000, a zone
/// (types 27 to 29) with a width or height of 0 or less, or a centre more than the map's own
/// size outside the map.
[[nodiscard]] std::vector<LevelObject> keepPlayable(const std::vector<LevelObject>& objects,
                                                    MapArea map, ObjectFaults& faults);

/// Keeps the objects in file order, dropping every zone (types 27 to 29) past the fifth of
/// its kind and every timer (4), TNT (8) and exit point (26) past the twentieth.
[[nodiscard]] std::vector<LevelObject> keepWithinLimits(std::vector<LevelObject> objects,
                                                        ObjectFaults& faults);

}  // namespace levelplay
