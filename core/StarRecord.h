#pragma once
// The saved "starnum" record: the best stars (0..3) per level. A record of any length is read
// (missing levels count 0, anything past the 50th place is ignored) and always written back as
// 50 digits, so a short or over-long save repairs itself at the next write.

#include <array>
#include <string_view>

#include "core/StarRule.h"

class SaveStore;

using StarRecord = std::array<int, levelplay::kStarSlots>;

/// Reads "starnum" (never written: all 0).
[[nodiscard]] StarRecord loadStarRecord(const SaveStore& store);

/// Writes "starnum" as 50 digits.
void saveStarRecord(SaveStore& store, const StarRecord& stars);

/// Best stars saved for `level` (1..48); 0 for a level outside that range.
[[nodiscard]] int storedStars(const SaveStore& store, int level);

/// Applies the star rule for `got` of `placed` roses to `level` (never lowering it) and writes
/// the whole record back. Returns the level's stars after the update.
int recordStars(SaveStore& store, int level, int got, int placed);

/// Best stars saved under `key` for a player's own level (0 to 3; never written: 0).
[[nodiscard]] int storedOwnStars(const SaveStore& store, std::string_view key);

/// Applies the star rule for `got` of `placed` roses to the own level's stars under `key`
/// (never lowering them) and writes them when they change. Returns the stars after it.
int recordOwnStars(SaveStore& store, std::string_view key, int got, int placed);
