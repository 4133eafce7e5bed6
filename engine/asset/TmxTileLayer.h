#pragma once
// A tile layer of a tiled map: width × height global tile ids, row by row from the map's top
// row (as Tiled stores them). A gid's top bits are Tiled's flip flags.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/asset/TmxProperties.h"
#include "engine/base/Math.h"

namespace vmq {

inline constexpr uint32_t kTmxFlipHorizontal = 0x80000000u;
inline constexpr uint32_t kTmxFlipVertical = 0x40000000u;
inline constexpr uint32_t kTmxFlipDiagonal = 0x20000000u;
inline constexpr uint32_t kTmxRotateHex120 = 0x10000000u;
inline constexpr uint32_t kTmxFlagMask =
    kTmxFlipHorizontal | kTmxFlipVertical | kTmxFlipDiagonal | kTmxRotateHex120;

struct TmxTileLayer {
    int id = 0;
    std::string name;
    int width = 0;   ///< tiles
    int height = 0;  ///< tiles
    float opacity = 1;
    bool visible = true;
    Vec2 offset;                 ///< pixels, engine direction (y up)
    std::vector<uint32_t> gids;  ///< width * height entries, 0 = empty
    TmxProperties properties;

    /// The raw gid (with flags) at column `col`, row `row` counted from the top; 0 outside.
    [[nodiscard]] uint32_t gidAt(int col, int row) const {
        if (col < 0 || row < 0 || col >= width || row >= height) return 0;
        return gids[static_cast<size_t>(row) * static_cast<size_t>(width) +
                    static_cast<size_t>(col)];
    }
};

}  // namespace vmq
