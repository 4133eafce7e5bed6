#pragma once
// Level files written by tests from a list of objects named by kind, so a test says what its
// level holds in the words of level/ObjectKind.h:
//
//   kit::writeLevelFile(folder, 3, {{.kind = ObjectKind::StartWindow, .x = 300, .y = 412},
//                                   {.kind = ObjectKind::Gear, .x = 300, .y = 262}});
//
// The file has the shape of the game's own (a 1080 × 608 point map, one point object per level
// object with all thirteen keys written), so the level builder reads it as it reads res/.

#include <filesystem>
#include <string>
#include <vector>

#include "level/ObjectKind.h"

namespace kit {

/// One object of a written level. (x, y) in points as the level designer places it: origin at
/// the map's bottom-left, before the lowering of levels up to 45. The other keys as the level
/// file names them (level/LevelObject.h says what each means).
struct PlacedObject {
    levelplay::ObjectKind kind = levelplay::ObjectKind::NormalRing;
    float x = 0, y = 0;
    float scale = 1;
    float rotatetime = 0;
    bool left = false;
    int angle = 0;
    float tw = 0, th = 0, mx = 0, my = 0, mt = 0;
};

/// Size of the written levels' map in points (the first chapter's background).
inline constexpr float kWrittenMapWidth = 1080;
inline constexpr float kWrittenMapHeight = 608;

/// The level file text of `objects`, ids 1 up in their order.
[[nodiscard]] std::string levelFileText(const std::vector<PlacedObject>& objects);

/// Writes levelFileText(objects) as `folder`/tmx/stage<stage>.tmx (creating tmx/): the file the
/// level of `stage` is read from while `folder` leads the search path.
void writeLevelFile(const std::filesystem::path& folder, int stage,
                    const std::vector<PlacedObject>& objects);

}  // namespace kit
