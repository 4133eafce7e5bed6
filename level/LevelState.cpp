#include "level/LevelState.h"

#include <cassert>
#include <cstddef>

namespace {

// A count of objects kept in a fixed-size table, within 0..capacity.
[[maybe_unused]] bool withinTable(std::size_t count, int capacity) {
    return count <= static_cast<std::size_t>(capacity);
}

[[maybe_unused]] bool withinTable(int count, int capacity) {
    return count >= 0 && count <= capacity;
}

// -1 (none) or an index into a list of `size`.
[[maybe_unused]] bool noneOrIndex(int index, std::size_t size) {
    return index == -1 || (index >= 0 && static_cast<std::size_t>(index) < size);
}

}  // namespace

void LevelState::checkParallelLists() const {
    // The frame step reads the i-th period, angle, dial and face beside the i-th body.
    assert(normalRingPeriods.size() == normalRings.size());
    assert(fixedRingAngles.size() == fixedRings.size());
    assert(jumpRingPeriods.size() == jumpRings.size());
    assert(halfGearPeriods.size() == halfGears.size());
    assert(tntPeriods.size() == tnts.size());
    assert(tntFaces.size() == tnts.size());
    assert(timerDials.size() == timerRings.size());
    // The loader drops what does not fit the fixed tables.
    assert(withinTable(tnts.size(), levelplay::kMaxTnts));
    assert(withinTable(timerRings.size(), levelplay::kMaxTimers));
    assert(withinTable(airTrapZoneCount, levelplay::kMaxZonesPerKind));
    assert(withinTable(spikedTrapZoneCount, levelplay::kMaxZonesPerKind));
    assert(withinTable(batZoneCount, levelplay::kMaxZonesPerKind));
    // The ring the character rides, when it rides a timer or a TNT.
    assert(noneOrIndex(currentTimer, timerRings.size()));
    assert(noneOrIndex(currentTnt, tnts.size()));
}
