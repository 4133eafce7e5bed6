// The project keeps its own copy of the studio's shared asset list (CI clones the repository
// without ../shared). When the shared list is present, the copy must say exactly the same thing
// once the shared list's "used_by" notes are left out.

#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "tests/assets/AssetManifest.h"

namespace {

nlohmann::json withoutNotes(const nlohmann::json& j) {
    if (j.is_object()) {
        nlohmann::json out = nlohmann::json::object();
        for (const auto& [k, v] : j.items()) {
            if (k != "used_by") out[k] = withoutNotes(v);
        }
        return out;
    }
    if (j.is_array()) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& v : j) out.push_back(withoutNotes(v));
        return out;
    }
    return j;
}

TEST(ManifestCopy, MatchesTheSharedAssetList) {
    const std::string shared = vmqtest::repoPath("../shared/assets.json");
    if (!std::filesystem::exists(shared)) GTEST_SKIP() << shared << " is not here (a CI clone)";
    const auto theirs = nlohmann::json::parse(vmqtest::readRepoFile("../shared/assets.json"));
    const auto ours = nlohmann::json::parse(vmqtest::readRepoFile("tools/assetgen/manifest.json"));
    const auto diff = nlohmann::json::diff(ours, withoutNotes(theirs));
    EXPECT_TRUE(diff.empty()) << "tools/assetgen/manifest.json differs from " << shared
                              << "; regenerate the copy. Patch from ours to theirs:\n"
                              << diff.dump(1);
}

}  // namespace
