/*
 * Asks the disk on each call; the error_code overload reports failure as false instead of
 * throwing.
 */
#include <filesystem>

#include "engine/asset/FileLookup.h"

namespace vmq::fileLookup {

bool isRegularFile(const std::string& path, const std::string&) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace vmq::fileLookup
