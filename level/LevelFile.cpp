/*
 * Turns the text of a tiled map into the map and the list of objects to play. Objects are read in
 * file order, then filtered for unplayable values and last cut to the capacities. One ObjectFaults
 * collects what each stage leaves out. An unusable map gives nothing, while a faulty object costs
 * only itself.
 */
#include "level/LevelFile.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "level/LevelLimits.h"
#include "level/ObjectFaults.h"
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
    ObjectFaults faults(file);
    // The work of a load stays bounded whatever the file holds: past the first kMaxObjects
    // objects nothing is read.
    const std::size_t readable = std::min(group->objects.size(), std::size_t{kMaxObjects});
    std::vector<LevelObject> objects;
    objects.reserve(readable);
    for (std::size_t i = 0; i < readable; ++i) {
        if (auto o = readLevelObject(TmxLevelObjectSource(group->objects[i]), stage, faults)) {
            objects.push_back(*o);
        }
    }
    // The text is built once and shared, so all surplus objects count as the same kind of fault.
    const std::string tooMany =
        fmt::format("left out: a level holds at most {} objects", kMaxObjects);
    for (std::size_t i = readable; i < group->objects.size(); ++i) {
        faults.note(tooMany, group->objects[i].id);
    }
    const MapArea area{level.map.pixelWidth(), level.map.pixelHeight()};
    // Unplayable objects go first, so that they do not use up places: a zone without a width does
    // not push out a usable fifth one.
    level.objects = keepWithinLimits(keepPlayable(objects, area, faults), faults);
    return level;
}

std::optional<LevelFile> parseOwnLevelFile(std::string_view xml, std::string_view name) {
    vmq::TmxFileAccess none;
    none.readFile = [](const std::string&) { return std::optional<std::string>(); };
    none.exists = [](const std::string&) { return false; };
    // Stage 46 is the first whose objects are not lowered, so y stays as written.
    return parseLevelFile(xml, name, kLastLoweredLevel + 1, none);
}

}  // namespace levelplay
