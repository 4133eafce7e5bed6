#pragma once
// Writes a level as a level file in the shape of the game's own 48 (Tiled 1.8, one point
// object per level object with all thirteen keys as properties, the map property "chapter"), so
// Tiled opens it and the game reads back exactly the objects written.

#include <string>
#include <vector>

#include "level/LevelObject.h"

namespace leveledit {

/// Map size of a player's level: the background of its chapter.
struct MapShape {
    int chapter = 1;     ///< 1 to 4
    int tilesWide = 20;  ///< 54-point tiles: 20 (1080 points), 25 (1350) or 30 (1620)
    static constexpr int kTilesHigh = 19;
    static constexpr int kTileWidth = 54;
    static constexpr int kTileHeight = 32;
    [[nodiscard]] float width() const { return static_cast<float>(tilesWide * kTileWidth); }
    [[nodiscard]] float height() const { return static_cast<float>(kTilesHigh * kTileHeight); }
    /// The shape of chapter `chapter`'s background.
    [[nodiscard]] static MapShape ofChapter(int chapter);
};

/// The level file text of `objects` (positions in the game's coordinates, y up; ids are
/// given afresh, 1 up, in order).
[[nodiscard]] std::string writeLevelFile(const std::vector<levelplay::LevelObject>& objects,
                                         MapShape shape);

}  // namespace leveledit
