#pragma once
// Which chapter a level belongs to and the name its chapter's pictures carry: the win,
// game-over and chapter boards pick their art by it.
//
//   chapterart::targetName(chapterart::chapterOf(13))   // "girl"

#include <string>

namespace chapterart {

/// Chapter 1 for levels up to 12, 2 for 13..24, 3 for 25..36, 4 above 36.
[[nodiscard]] int chapterOf(int level);

/// The chapter's target person as it appears in picture names: "woman", "girl", "elder", "gay".
[[nodiscard]] std::string targetName(int chapter);

}  // namespace chapterart
