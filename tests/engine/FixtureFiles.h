#pragma once
// Reads test fixtures by paths relative to the repository root, the way the engine reads
// assets relative to its search paths.

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace vmqtest {

inline std::string repoPath(const std::string& relative) {
    return std::string(VMQ_SOURCE_DIR) + "/" + relative;
}

inline std::optional<std::string> readRepoFile(const std::string& relative) {
    std::ifstream in(repoPath(relative), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline bool repoFileExists(const std::string& relative) {
    return static_cast<bool>(std::ifstream(repoPath(relative)));
}

inline constexpr const char* kFixtures = "tests/engine/fixtures/";

}  // namespace vmqtest
