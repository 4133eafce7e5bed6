#pragma once
// Reads Tiled's TMX maps as Tiled 1.8 writes them: orthogonal, finite maps; embedded and
// external (.tsx) tilesets; tile layers in CSV, XML or base64 (plain, zlib, gzip) with flip
// flags; object groups with point, rectangle, ellipse, polygon, polyline, tile and text
// objects; typed custom properties. Group layers are flattened in drawing order; image layers
// are skipped.
//
// Every fault is logged with the file, the line and the element; a map that cannot be trusted
// (bad XML, missing map attributes, undecodable tile data, an unsupported orientation) gives
// nothing. A tileset whose .tsx or picture cannot be found, or whose path is absolute or climbs
// out of the asset folders, is kept without a picture (its tiles are not drawn) and logged.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/asset/TmxMap.h"

namespace vmq {

/// How the parser reaches the files a map names (the engine's FileUtils in the game, a
/// table in tests). Paths are already resolved inside the asset folders.
struct TmxFileAccess {
    /// Contents of an external tileset, or nothing when it cannot be read.
    std::function<std::optional<std::string>(const std::string& path)> readFile;
    /// Whether a tileset picture exists.
    std::function<bool(const std::string& path)> exists;
};

class TmxParser {
  public:
    /// Largest map file or .tsx read, in bytes.
    static constexpr size_t kMaxFileBytes = 32u << 20;
    /// Largest number of tiles in one layer (16 MB of ids).
    static constexpr size_t kMaxLayerTiles = 1u << 22;
    /// Largest number of layers, object groups or tilesets of one map.
    static constexpr size_t kMaxLayers = 1024;

    /// Parses `xml`, the contents of `file` (a path relative to the search paths, used to
    /// resolve the tilesets and for messages). Returns nothing when the map is unusable.
    [[nodiscard]] static std::optional<TmxMap> parse(std::string_view xml, std::string_view file,
                                                     const TmxFileAccess& files);

    /// Reads `file` (a name for the search paths, e.g. "tmx/stage1.tmx") through FileUtils,
    /// and its tilesets the same way. Nothing, logged, when it is missing or unusable.
    [[nodiscard]] static std::optional<TmxMap> load(const std::string& file);
    /// The engine's FileUtils as a TmxFileAccess.
    [[nodiscard]] static TmxFileAccess searchPathAccess();
};

}  // namespace vmq
