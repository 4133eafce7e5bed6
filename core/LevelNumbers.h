#pragma once
// Level numbers and chapters, shared by every layer that counts levels: levels run 1 to 48,
// chapter c (1 to 4) holds levels 12c − 11 to 12c.

#include <cassert>
#include <cstddef>

namespace levelplay {

inline constexpr int kLevelCount = 48;
inline constexpr int kLevelsPerChapter = 12;
inline constexpr int kChapterCount = kLevelCount / kLevelsPerChapter;

/// The index of `level` (1 to 48) in per-level records and tables. Callers check the range
/// first: a level number from outside (a file, a code) is refused with an error, not here.
[[nodiscard]] constexpr std::size_t levelSlot(int level) {
    assert(level >= 1 && level <= kLevelCount);
    return static_cast<std::size_t>(level - 1);
}

/// Chapter 1 for levels up to 12, 2 for 13..24, 3 for 25..36, 4 above 36 (numbers outside
/// 1..48 fall into the nearest chapter).
[[nodiscard]] constexpr int chapterOf(int level) {
    if (level <= kLevelsPerChapter) return 1;
    if (level >= kLevelCount - kLevelsPerChapter + 1) return kChapterCount;
    return (level - 1) / kLevelsPerChapter + 1;
}

/// The last level of `chapter` (12, 24, 36, 48).
[[nodiscard]] constexpr int lastLevelOf(int chapter) {
    return chapter * kLevelsPerChapter;
}

/// True for the last level of a chapter before the last (12, 24, 36): its win opens the next
/// chapter.
[[nodiscard]] constexpr bool endsEarlyChapter(int level) {
    return level >= 1 && level < kLevelCount && level % kLevelsPerChapter == 0;
}

static_assert(chapterOf(1) == 1 && chapterOf(12) == 1 && chapterOf(13) == 2 && chapterOf(36) == 3 &&
              chapterOf(37) == 4 && chapterOf(60) == 4 && chapterOf(0) == 1);

}  // namespace levelplay
