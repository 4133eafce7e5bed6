/*
 * Collects the object kinds that each level file holds and gives kinds their names for messages.
 * readLevelKinds walks the levels in order, parses each file and gathers the distinct "type"
 * numbers of its "object" group; the first file that fails ends the walk without a partial result.
 * kindName needs no file: it looks the same numbers up in a fixed table.
 */
#include "tools/levelcheck/LevelKinds.h"

#include <array>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "core/LevelNumbers.h"
#include "engine/asset/TmxParser.h"

std::optional<LevelKinds> readLevelKinds(const std::filesystem::path& root, std::string& error) {
    LevelKinds kinds;
    for (int stage = 1; stage <= levelplay::kLevelCount; ++stage) {
        const std::filesystem::path file = root / "res/tmx" / fmt::format("stage{}.tmx", stage);
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        // Copying through rdbuf leaves the state of `in` as opening set it, so this test tells
        // whether the file opened. An empty file still goes to the parser, as empty text.
        const std::optional<vmq::TmxMap> map =
            in ? vmq::TmxParser::parse(text.str(), file.string(), {}) : std::nullopt;
        if (!map) {
            error = fmt::format("{}: cannot be read as a level file", file.string());
            return std::nullopt;
        }
        // Indexing creates the entry even if the level has no "object" group, so each level read
        // has a set, perhaps an empty one. Repeats collapse: types 0, 0 and 21 give {0, 21}.
        // Objects whose type is absent or not an integer are passed over without an error.
        std::set<int>& here = kinds[stage];
        if (const vmq::TmxObjectGroup* g = map->objectGroup("object"))
            for (const vmq::TmxObject& o : g->objects)
                if (auto t = o.value("type"))
                    if (auto n = t->asInt()) here.insert(*n);
    }
    return kinds;
}

// A name's position is its type number, so inserting or reordering names would mislabel the kinds
// after it. The array size has to match the list: unfilled entries would be null pointers, from
// which no string can be built.
std::string kindName(int type) {
    // In "type" order (level/ObjectKind.h).
    static constexpr std::array<const char*, 30> kNames = {"normal ring",
                                                           "fixed ring",
                                                           "random ring",
                                                           "jump ring",
                                                           "timer",
                                                           "rebound pad",
                                                           "gear",
                                                           "half gear",
                                                           "TNT",
                                                           "stealth ring",
                                                           "rose",
                                                           "conveyor",
                                                           "black hole",
                                                           "air trap",
                                                           "spiked trap",
                                                           "flower window",
                                                           "icebox window",
                                                           "bottle window",
                                                           "soccer window",
                                                           "toy window",
                                                           "balloon window",
                                                           "bat",
                                                           "goal window",
                                                           "man window",
                                                           "dog window",
                                                           "start window",
                                                           "exit point",
                                                           "air trap zone",
                                                           "spiked trap zone",
                                                           "bat zone"};
    // Both bounds are tested before the cast, which would turn a negative type into a huge index.
    // Type 0 gives "normal ring" and 29 "bat zone"; 30 falls through to "type 30".
    if (type >= 0 && type < int(kNames.size())) return kNames[size_t(type)];
    return fmt::format("type {}", type);
}
