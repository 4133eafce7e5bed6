#pragma once
// The fixed capacities of a level: five trigger zones of each kind, twenty timers, TNTs and
// black-hole exit points. Objects past a limit are dropped at load, with a warning.

#include <string_view>
#include <vector>

#include "level/LevelObject.h"

namespace levelplay {

inline constexpr int kMaxZonesPerKind = 5;
inline constexpr int kMaxTimers = 20;
inline constexpr int kMaxTnts = 20;
inline constexpr int kMaxExitPoints = 20;

/// Keeps the objects in file order, dropping every zone (types 27 to 29) past the fifth of
/// its kind and every timer (4), TNT (8) and exit point (26) past the twentieth; each dropped
/// object is named in a warning with `file`.
[[nodiscard]] std::vector<LevelObject> keepWithinLimits(std::vector<LevelObject> objects,
                                                        std::string_view file);

}  // namespace levelplay
