#include "level/LevelFile.h"

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "level/LevelLimits.h"
#include "level/TmxLevelObjectSource.h"

namespace levelplay {

std::string levelFilePath(int stage) {
    return fmt::format("tmx/stage{}.tmx", stage);
}

std::optional<LevelFile> parseLevelFile(std::string_view xml, std::string_view file, int stage,
                                        const vmq::TmxFileAccess& files) {
    auto map = vmq::TmxParser::parse(xml, file, files);
    if (!map) return std::nullopt;
    LevelFile level;
    level.map = std::move(*map);
    const vmq::TmxObjectGroup* group = level.map.objectGroup(kObjectGroup);
    if (!group) {
        vmq::logWarning("{}: no object group \"{}\"; the level has no objects", file, kObjectGroup);
        return level;
    }
    std::vector<LevelObject> objects;
    objects.reserve(group->objects.size());
    for (const vmq::TmxObject& o : group->objects) {
        objects.push_back(readLevelObject(TmxLevelObjectSource(o), stage, file));
    }
    level.objects = keepWithinLimits(std::move(objects), file);
    return level;
}

}  // namespace levelplay
