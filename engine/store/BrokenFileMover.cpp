/*
 * Renames a database file, or only its journal companions, to time-stamped names beside the
 * original. Both entry points probe for a free name first and add a number when the plain stamp is
 * taken. Filesystem errors come back through error codes, and the caller hears of a failed rename
 * of the main file or of a foreign journal.
 */
#include "engine/store/BrokenFileMover.h"

#include <ctime>
#include <system_error>

#include <fmt/format.h>

namespace vmq {

namespace {

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Appends to the name as it stands, keeping the extension: store.sqlite3 with -wal gives
// store.sqlite3-wal.
std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix) {
    std::filesystem::path out = file;
    out += suffix;
    return out;
}

}  // namespace

std::optional<std::filesystem::path> moveBrokenFileAside(const std::filesystem::path& file,
                                                         std::string* error) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a dangling link counts as present.
    const bool exists = std::filesystem::exists(std::filesystem::symlink_status(file, ec));
    const std::string stamp = utcStamp();
    std::filesystem::path aside;
    for (int attempt = 1; attempt < 1000; ++attempt) {
        const std::string suffix =
            attempt == 1 ? ".broken-" + stamp : fmt::format(".broken-{}-{}", stamp, attempt);
        aside = withSuffix(file, suffix);
        // The -wal name is probed too, because a call for a missing file still moves the
        // companions and can leave that name taken while aside itself is free.
        if (!std::filesystem::exists(std::filesystem::symlink_status(aside, ec)) &&
            !std::filesystem::exists(
                std::filesystem::symlink_status(withSuffix(aside, "-wal"), ec))) {
            break;
        }
    }
    for (const char* companion : {"-wal", "-shm"}) {
        const std::filesystem::path from = withSuffix(file, companion);
        if (std::filesystem::exists(std::filesystem::symlink_status(from, ec))) {
            std::filesystem::rename(from, withSuffix(aside, companion), ec);
        }
    }
    if (!exists) {
        if (error) error->clear();
        return std::nullopt;
    }
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        if (error) *error = ec.message();
        return std::nullopt;
    }
    return aside;
}

std::optional<std::filesystem::path> moveForeignJournalAside(const std::filesystem::path& file,
                                                             std::string* error) {
    std::error_code ec;
    const std::string stamp = utcStamp();
    std::filesystem::path moved;
    for (const char* companion : {"-wal", "-shm"}) {
        const std::filesystem::path from = withSuffix(file, companion);
        if (!std::filesystem::exists(std::filesystem::symlink_status(from, ec))) continue;
        std::filesystem::path to = withSuffix(from, ".foreign-" + stamp);
        for (int attempt = 2;
             std::filesystem::exists(std::filesystem::symlink_status(to, ec)) && attempt < 1000;
             ++attempt) {
            to = withSuffix(from, fmt::format(".foreign-{}-{}", stamp, attempt));
        }
        std::filesystem::rename(from, to, ec);
        if (ec) {
            if (error) *error = ec.message();
            return std::nullopt;
        }
        // The -wal is handled first, so its name is the one returned when both are moved.
        if (moved.empty()) moved = to;
    }
    // With neither companion present this is an empty path, not nullopt, which stands for a failed
    // rename.
    return moved;
}

}  // namespace vmq
