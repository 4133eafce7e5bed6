/*
 * Looks a path up in a map of earlier answers when it belongs to the game, and asks the file
 * system otherwise.
 */
#include <filesystem>
#include <unordered_map>

#include "engine/asset/AssetArrival.h"
#include "engine/asset/FileLookup.h"

namespace vmq::fileLookup {
namespace {

bool isGameFile(const std::string& path, const std::string& gameRoot) {
    if (gameRoot.empty()) return !path.empty() && path.front() != '/';
    return path.compare(0, gameRoot.size(), gameRoot) == 0;
}

}  // namespace

bool isRegularFile(const std::string& path, const std::string& gameRoot) {
    static std::unordered_map<std::string, bool> known;
    const bool game = isGameFile(path, gameRoot);
    if (game) {
        if (auto it = known.find(path); it != known.end()) return it->second;
    }
    std::error_code ec;
    const bool regular = std::filesystem::is_regular_file(path, ec);
    // A recorded false is final for the rest of the run, so a missing file is not recorded while
    // it could still arrive.
    if (game && (regular || !assetArrival::stillArriving())) known.emplace(path, regular);
    return regular;
}

}  // namespace vmq::fileLookup
