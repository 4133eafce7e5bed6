// The 48 level files the manifest names exist and read as maps with the "object" group.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/asset/TmxParser.h"
#include "tests/assets/AssetManifest.h"

namespace {

TEST(LevelFiles, EveryLevelReadsWithItsObjectGroup) {
    vmq::TmxFileAccess files;
    // The parser's paths are relative to res/, so both callbacks add the prefix. Empty text counts
    // as a file that cannot be read.
    files.readFile = [](const std::string& p) -> std::optional<std::string> {
        std::string s = vmqtest::readRepoFile("res/" + p);
        if (s.empty()) return std::nullopt;
        return s;
    };
    files.exists = [](const std::string& p) {
        return std::filesystem::exists(vmqtest::repoPath("res/" + p));
    };
    int levels = 0;
    for (const auto& f : vmqtest::manifest().files) {
        if (f.kind != "tmx") continue;
        ++levels;
        const std::string text = vmqtest::readRepoFile(f.path);
        if (text.empty()) {
            // Records the failure and goes on, so one run reports every bad level.
            ADD_FAILURE() << f.path << " is missing";
            continue;
        }
        // substr(4) drops "res/", which the callbacks add back: "res/x.tmx" is passed as "x.tmx".
        const auto map = vmq::TmxParser::parse(text, f.path.substr(4), files);
        if (!map) {
            ADD_FAILURE() << f.path << " does not read as a map";
            continue;
        }
        EXPECT_NE(map->objectGroup("object"), nullptr) << f.path << " has no object group";
    }
    // Counts manifest entries, including levels that failed above.
    EXPECT_EQ(levels, 48);
}

}  // namespace
