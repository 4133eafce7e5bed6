#pragma once
// Shared level files as a player's file may come to the editor: written by hand, with only what
// the editor's checks read, so a test can leave out the chapter, widen the map or slip
// something odd inside the map element.
//
//   using enum levelplay::ObjectKind;
//   const std::string xml = kit::sharedLevelText({{StartWindow, 100, 300}, {GoalWindow, 900,
//   300}});

#include <string>
#include <vector>

#include "level/ObjectKind.h"

namespace kit {

/// One object of a hand-written shared level: its kind and its place in the file's own
/// coordinates (points, y down from the map's top).
struct SharedObject {
    levelplay::ObjectKind kind = levelplay::ObjectKind::NormalRing;
    int x = 0, y = 0;
};

/// The file text: a map `tilesWide` tiles of 54 points wide and 19 of 32 high, `extra` written
/// first inside the map element (a chapter property, a tileset …; none by default), and of each
/// object only its type and a scale of 0.45, ids 1 up in order.
[[nodiscard]] std::string sharedLevelText(const std::vector<SharedObject>& objects,
                                          int tilesWide = 20, const std::string& extra = "");

}  // namespace kit
