#include "engine/asset/DataPath.h"

#include <vector>

namespace vmq {

namespace {

bool isAbsolute(std::string_view p) {
    if (p.empty()) return false;
    if (p[0] == '/' || p[0] == '\\') return true;
    return p.size() >= 2 && p[1] == ':';  // a drive letter
}

// Splits on '/' (and '\', which no data file of ours should use but must not smuggle a path).
std::vector<std::string_view> segments(std::string_view p) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (size_t i = 0; i <= p.size(); ++i) {
        if (i == p.size() || p[i] == '/' || p[i] == '\\') {
            if (i > start) out.push_back(p.substr(start, i - start));
            start = i + 1;
        }
    }
    return out;
}

}  // namespace

std::string folderOf(std::string_view file) {
    const size_t slash = file.find_last_of('/');
    if (slash == std::string_view::npos) return {};
    return std::string(file.substr(0, slash + 1));
}

std::optional<std::string> resolveDataPath(std::string_view baseFolder, std::string_view written) {
    if (written.empty() || isAbsolute(written)) return std::nullopt;
    if (written.find('\0') != std::string_view::npos) return std::nullopt;

    const bool absoluteBase = isAbsolute(baseFolder);
    std::vector<std::string_view> kept;
    size_t floor = 0;  // segments that ".." may not remove
    for (std::string_view s : segments(baseFolder)) {
        if (s == ".") continue;
        if (s == "..") return std::nullopt;  // a base that climbs is never trusted
        kept.push_back(s);
    }
    if (absoluteBase) floor = kept.size();

    for (std::string_view s : segments(written)) {
        if (s == ".") continue;
        if (s == "..") {
            if (kept.size() <= floor) return std::nullopt;
            kept.pop_back();
            continue;
        }
        kept.push_back(s);
    }
    if (kept.size() <= floor) return std::nullopt;  // names a folder, not a file

    std::string out;
    if (absoluteBase && baseFolder[0] == '/') out = "/";
    for (size_t i = 0; i < kept.size(); ++i) {
        if (i) out += '/';
        out += kept[i];
    }
    return out;
}

}  // namespace vmq
