#pragma once
// A tileset of a tiled map (embedded, or read from its external .tsx file).

#include <cstdint>
#include <string>

#include "engine/asset/TmxProperties.h"
#include "engine/base/Math.h"

namespace vmq {

struct TmxTileset {
    uint32_t firstGid = 1;
    std::string name;
    std::string source;  ///< the resolved .tsx path, empty for an embedded tileset
    int tileWidth = 0;
    int tileHeight = 0;
    int spacing = 0;
    int margin = 0;
    int tileCount = 0;
    int columns = 0;
    Vec2 tileOffset;  ///< pixels, engine direction (y up)
    /// The sheet picture, resolved inside the asset folders; empty when the tileset has none
    /// or its picture was refused or missing (its tiles are then not drawn).
    std::string image;
    int imageWidth = 0;
    int imageHeight = 0;
    TmxProperties properties;

    /// Whether the (flag-free) gid belongs to this tileset.
    [[nodiscard]] bool contains(uint32_t gid) const {
        return gid >= firstGid && gid - firstGid < static_cast<uint32_t>(tileCount);
    }
    /// The pixel rectangle of a local tile id inside the sheet picture (y down, as in it).
    [[nodiscard]] Rect tileRect(uint32_t localId) const {
        const auto cols = static_cast<uint32_t>(columns > 0 ? columns : 1);
        const int col = static_cast<int>(localId % cols);
        const int row = static_cast<int>(localId / cols);
        return Rect(static_cast<float>(margin + col * (tileWidth + spacing)),
                    static_cast<float>(margin + row * (tileHeight + spacing)),
                    static_cast<float>(tileWidth), static_cast<float>(tileHeight));
    }
};

}  // namespace vmq
