/*
 * Turns the JSON manifest into typed lists and hands every caller the same read-only object. The
 * first manifest() call runs load(), which fetches the text through readRepoFile(), and repoPath()
 * anchors that path at the directory the build passes in as VMQ_SOURCE_DIR.
 */
#include "tests/assets/AssetManifest.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace vmqtest {

std::string repoPath(const std::string& relative) {
    return std::string(VMQ_SOURCE_DIR) + "/" + relative;
}

std::string readRepoFile(const std::string& relative) {
    std::ifstream in(repoPath(relative), std::ios::binary);
    // An unreadable file and an empty one both give empty text, so callers cannot tell them apart.
    if (!in) return {};
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

namespace {

AssetManifest load() {
    const std::string file = "tools/assetgen/manifest.json";
    const std::string text = readRepoFile(file);
    // Empty text makes parse() throw, and a missing key or wrong type throws from at() or get(),
    // so each of these ends in the same message and abort.
    try {
        const auto j = nlohmann::json::parse(text);
        AssetManifest m;
        for (const auto& f : j.at("files")) {
            m.files.push_back({f.at("path").get<std::string>(), f.at("kind").get<std::string>()});
        }
        for (const auto& f : j.at("frames")) {
            m.frames.push_back({f.at("name").get<std::string>(),
                                f.at("in_any_of").get<std::vector<std::string>>()});
        }
        for (const auto& l : j.at("layouts")) {
            m.layouts.push_back({l.at("path").get<std::string>(),
                                 l.at("named_nodes").get<std::vector<std::string>>()});
        }
        for (const auto& a : j.at("armatures")) {
            m.armatures.push_back(
                {a.at("path").get<std::string>(), a.at("armature").get<std::string>()});
        }
        for (const auto& f : j.at("fonts")) {
            m.fonts.push_back(
                {f.at("path").get<std::string>(), f.at("must_render").get<std::string>()});
        }
        return m;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: cannot read the asset manifest: %s\n", file.c_str(), e.what());
        std::abort();
    }
}

}  // namespace

const AssetManifest& manifest() {
    static const AssetManifest m = load();
    return m;
}

}  // namespace vmqtest
