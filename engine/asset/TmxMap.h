#pragma once
// A tiled map (TMX) as data: size, tilesets, tile layers and object groups. Built by TmxParser;
// drawn by TmxMapNode. Only orthogonal, finite maps are read.

#include <string>
#include <string_view>
#include <vector>

#include "engine/asset/TmxObjectGroup.h"
#include "engine/asset/TmxProperties.h"
#include "engine/asset/TmxTileLayer.h"
#include "engine/asset/TmxTileset.h"

namespace vmq {

struct TmxMap {
    std::string file;    ///< the file it was read from, for messages
    int width = 0;       ///< tiles
    int height = 0;      ///< tiles
    int tileWidth = 0;   ///< pixels
    int tileHeight = 0;  ///< pixels
    std::vector<TmxTileset> tilesets;
    std::vector<TmxTileLayer> layers;          ///< in drawing order
    std::vector<TmxObjectGroup> objectGroups;  ///< in file order
    TmxProperties properties;

    [[nodiscard]] float pixelWidth() const {
        return static_cast<float>(width) * static_cast<float>(tileWidth);
    }
    [[nodiscard]] float pixelHeight() const {
        return static_cast<float>(height) * static_cast<float>(tileHeight);
    }

    /// The object group named `name`, or nullptr.
    [[nodiscard]] const TmxObjectGroup* objectGroup(std::string_view name) const {
        for (const TmxObjectGroup& g : objectGroups)
            if (g.name == name) return &g;
        return nullptr;
    }
    /// The tile layer named `name`, or nullptr.
    [[nodiscard]] const TmxTileLayer* layer(std::string_view name) const {
        for (const TmxTileLayer& l : layers)
            if (l.name == name) return &l;
        return nullptr;
    }
    /// The tileset that holds the (flag-free) gid, or nullptr.
    [[nodiscard]] const TmxTileset* tilesetFor(uint32_t gid) const {
        const TmxTileset* best = nullptr;
        for (const TmxTileset& t : tilesets)
            if (gid >= t.firstGid && (!best || t.firstGid > best->firstGid)) best = &t;
        return best && best->contains(gid) ? best : nullptr;
    }
};

}  // namespace vmq
