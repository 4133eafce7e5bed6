/*
 * Turns a file name into a path by trying root plus search path plus name until one is a regular
 * file. The other lookups and readFile go through fullPathFor, so they agree on which file a name
 * means. The root and the stored search paths end in '/' unless empty, which lets the pieces be
 * joined by plain concatenation.
 */
#include "engine/asset/FileUtils.h"

#include "engine/asset/FileLookup.h"
#include "engine/base/FileRead.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vmq {
namespace {

std::string withSlash(std::string p) {
    if (!p.empty() && p.back() != '/') p += '/';
    return p;
}

}  // namespace

FileUtils& FileUtils::instance() {
    static FileUtils f;
    return f;
}

FileUtils::FileUtils() {
    reset();
}

void FileUtils::reset() {
    root_.clear();
    paths_ = {"", "res/"};
}

void FileUtils::setResourceRoot(const std::string& root) {
    root_ = withSlash(root);
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    const std::string p = withSlash(path);
    // Compared after the slash is added, so "res" matches the default "res/". A listed path keeps
    // its place even when `front` is set.
    if (std::find(paths_.begin(), paths_.end(), p) != paths_.end()) return;
    if (front)
        paths_.insert(paths_.begin(), p);
    else
        paths_.push_back(p);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    paths_.clear();
    for (const auto& p : paths) addSearchPath(p);
}

std::string FileUtils::resolvedFile(const std::string& name) const {
    const std::string full = fullPathFor(name);
    if (full.empty()) return {};
    // Purely textual: "res/x/../a.png" becomes "res/a.png" without asking the disk again.
    return std::filesystem::path(full).lexically_normal().string();
}

std::string FileUtils::fullPathFor(const std::string& name) const {
    if (name.empty()) return {};
    if (name.front() == '/') return fileLookup::isRegularFile(name, root_) ? name : std::string();
    for (const auto& sp : paths_) {
        // An absolute search path stands alone; others hang under the root, so root "/game/" with
        // "res/" and "a.png" gives "/game/res/a.png".
        std::string candidate = (!sp.empty() && sp.front() == '/') ? sp : root_ + sp;
        candidate += name;
        if (fileLookup::isRegularFile(candidate, root_)) return candidate;
    }
    return {};
}

std::optional<std::string> FileUtils::readFile(const std::string& name,
                                               std::size_t maxBytes) const {
    const std::string full = fullPathFor(name);
    if (full.empty()) return std::nullopt;
    std::string error;
    std::optional<std::string> bytes = readFileAtMost(full, maxBytes, &error);
    if (!bytes) logWarning("{}", error);
    return bytes;
}

}  // namespace vmq
