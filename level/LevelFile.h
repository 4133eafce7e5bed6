#pragma once
// A level file: a tiled map whose object group "object" lists the level's objects.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/asset/TmxMap.h"
#include "engine/asset/TmxParser.h"
#include "level/LevelObject.h"

namespace levelplay {

/// Name of the object group that holds a level's objects.
inline constexpr std::string_view kObjectGroup = "object";

/// Path of the level file of `stage`: "tmx/stage<stage>.tmx".
[[nodiscard]] std::string levelFilePath(int stage);

struct LevelFile {
    vmq::TmxMap map;
    /// The objects of the group "object" in file order, keys read, lowered for levels up to
    /// 45, unplayable ones left out and cut to the level's capacities (LevelLimits.h); what
    /// was left out is said once per kind of fault.
    std::vector<LevelObject> objects;
};

/// Parses the contents `xml` of `file` for level `stage`. Nothing when the map is unusable
/// (the parser has said why); a map without the object group gives no objects and a warning.
[[nodiscard]] std::optional<LevelFile> parseLevelFile(std::string_view xml, std::string_view file,
                                                      int stage, const vmq::TmxFileAccess& files);

/// Parses a player's own level file (OwnLevel.h): y as written, never lowered, and no other
/// file read (a tileset or picture named by path is left out). `name` goes into messages.
[[nodiscard]] std::optional<LevelFile> parseOwnLevelFile(std::string_view xml,
                                                         std::string_view name);

}  // namespace levelplay
