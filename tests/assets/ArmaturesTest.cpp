// Both skeletal animations parse with the engine's reader, define the armature the level asks
// for, carry an animation about as long as the level shows it, and their sheets exist.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/asset/ArmatureParser.h"
#include "engine/asset/PlistSpriteSheet.h"
#include "tests/assets/AssetManifest.h"

namespace {

TEST(Armatures, DefineTheNamedArmatureWithAFirstAnimation) {
    ASSERT_EQ(vmqtest::manifest().armatures.size(), 2u);
    for (const auto& a : vmqtest::manifest().armatures) {
        const auto file = vmq::ArmatureParser::parse(vmqtest::readRepoFile(a.path), a.path);
        ASSERT_TRUE(file) << a.path << " does not parse";
        const vmq::ArmatureData* found = nullptr;
        for (const auto& arm : file->armatures) {
            if (arm.name == a.name) found = &arm;
        }
        ASSERT_NE(found, nullptr) << a.path << " has no armature " << a.name;
        ASSERT_FALSE(found->animations.empty()) << a.name << " has nothing to play";
        const auto& first = found->animations.front();
        const double seconds = static_cast<double>(first.durationSeconds());
        // The level removes the effect 1 s after it starts.
        EXPECT_GE(seconds, 0.5) << a.name;
        EXPECT_LE(seconds, 1.0) << a.name;
        ASSERT_FALSE(file->spriteSheets.empty()) << a.path;
        for (const auto& sheet : file->spriteSheets) {
            EXPECT_TRUE(std::filesystem::exists(vmqtest::repoPath(sheet)) ||
                        std::filesystem::exists(vmqtest::repoPath("res/" + sheet)))
                << a.path << ": sheet " << sheet << " is missing";
        }
    }
}

// Every bone shows a frame its file's sheets hold (a missing frame would draw nothing).
TEST(Armatures, BonesShowFramesOfTheirOwnSheets) {
    for (const auto& a : vmqtest::manifest().armatures) {
        const auto file = vmq::ArmatureParser::parse(vmqtest::readRepoFile(a.path), a.path);
        ASSERT_TRUE(file) << a.path;
        std::set<std::string> frames;
        for (const auto& sheet : file->spriteSheets) {
            const std::string p =
                std::filesystem::exists(vmqtest::repoPath(sheet)) ? sheet : "res/" + sheet;
            const auto parsed = vmq::parsePlistSpriteSheet(vmqtest::readRepoFile(p), p);
            ASSERT_TRUE(parsed.sheet) << parsed.error;
            for (const auto& f : parsed.sheet->frames) frames.insert(f.name);
        }
        for (const auto& arm : file->armatures) {
            for (const auto& bone : arm.bones) {
                for (const auto& d : bone.displays) {
                    if (d.kind != vmq::ArmatureDisplay::Kind::Frame) continue;
                    EXPECT_TRUE(frames.count(d.name)) << a.path << ": bone " << bone.name
                                                      << " shows the missing frame " << d.name;
                }
            }
        }
    }
}

}  // namespace
