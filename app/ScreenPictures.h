#pragma once
// The pictures each screen loads when it is built, and the screens one can reach from each:
// the one list the prefetching follows (a check runs the tour of every screen and fails when a
// screen decodes a picture missing here).
//
//   for (const std::string& f : ScreenPictures::wantedFrom({Screen::Title, 0})) ...

#include <string>
#include <vector>

#include "app/Screen.h"

namespace ScreenPictures {

/// The picture files `screen` decodes when it opens (for the level and its panels, level
/// `stage`'s), as the game names them.
[[nodiscard]] std::vector<std::string> of(Screen screen, int stage);
/// The screens one tap or one level end away from `screen`.
[[nodiscard]] std::vector<ShownScreen> reachableFrom(const ShownScreen& shown);
/// What to keep decoded while `shown` is on screen: its own pictures first, then those of
/// the screens reachable from it.
[[nodiscard]] std::vector<std::string> wantedFrom(const ShownScreen& shown);

}  // namespace ScreenPictures
