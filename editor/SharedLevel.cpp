/*
 * Checks a level text from outside and packs it for play. levelFromCode() only decodes and then
 * takes the same path as a file, through checkSharedLevel(). That parses the map, requires the
 * object group and the two windows, and only then builds the OwnLevel, so a caller gets either a
 * complete level or an error.
 */
#include "editor/SharedLevel.h"

#include <fmt/format.h>

#include "core/LevelNumbers.h"
#include "editor/LevelCode.h"
#include "level/ObjectKind.h"

namespace leveledit {

namespace {

int countOf(const levelplay::LevelFile& file, levelplay::ObjectKind kind) {
    int n = 0;
    for (const levelplay::LevelObject& o : file.objects) n += o.type == typeNumber(kind);
    return n;
}

int chapterOf(const vmq::TmxMap& map) {
    if (const vmq::TmxValue* v = map.properties.find("chapter")) {
        // A chapter that is no whole number or is out of range is not an error; the map's width
        // decides then, as when none is written.
        if (const auto c = v->asInt(); c && *c >= 1 && *c <= levelplay::kChapterCount) return *c;
    }
    return levelplay::chapterForWidth(map.pixelWidth());
}

}  // namespace

std::optional<SharedLevel> checkSharedLevel(std::string_view xml, std::string_view name,
                                            std::string& error) {
    auto file = levelplay::parseOwnLevelFile(xml, name);
    if (!file) {
        error = fmt::format("{}: not a level file (the map cannot be read)", name);
        return std::nullopt;
    }
    // Comes before the counting so that a map without the group gets its own message.
    if (!file->map.objectGroup(levelplay::kObjectGroup)) {
        error = fmt::format("{}: no object group \"{}\"", name, levelplay::kObjectGroup);
        return std::nullopt;
    }
    const int starts = countOf(*file, levelplay::ObjectKind::StartWindow);
    const int goals = countOf(*file, levelplay::ObjectKind::GoalWindow);
    if (starts != 1 || goals != 1) {
        error = fmt::format(
            "{}: a level needs one start window (type 25) and one goal window (type 22), it "
            "has {} and {}",
            name, starts, goals);
        return std::nullopt;
    }
    auto own = std::make_shared<levelplay::OwnLevel>();
    own->name = std::string(name);
    own->xml = std::string(xml);
    own->chapter = chapterOf(file->map);
    // Depends on the text alone, so the same level under another name has the same key.
    own->starsKey = levelplay::ownStarsKey(xml);
    // The file is moved last because chapterOf() above still reads its map.
    return SharedLevel{std::move(own), std::move(*file)};
}

std::optional<SharedLevel> levelFromCode(std::string_view code, std::string& error) {
    const std::optional<std::string> text = decodeLevelCode(code, error);
    if (!text) return std::nullopt;
    return checkSharedLevel(*text, "level code", error);
}

}  // namespace leveledit
