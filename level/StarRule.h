#pragma once
// Stars of an attempt and the saved per-level star record.

#include <array>
#include <string>
#include <string_view>

namespace levelplay {

/// Number of entries in the star record (48 levels and two spare places that stay 0).
inline constexpr int kStarSlots = 50;

/// New stars of a level from roses collected `got`, roses placed `placed` and the stars `saved`
/// so far: all roses 3, more than half 2, at most half 1, none 0; never lowers `saved`.
[[nodiscard]] int applyStarRule(int got, int placed, int saved);

/// Reads a star record: one digit per level in order. A record shorter than 50 characters
/// gives 0 for the missing levels; characters past the 50th are ignored.
[[nodiscard]] std::array<int, kStarSlots> parseStarRecord(std::string_view record);

/// Writes the 50-character star record ('0' + stars per level).
[[nodiscard]] std::string formatStarRecord(const std::array<int, kStarSlots>& stars);

}  // namespace levelplay
