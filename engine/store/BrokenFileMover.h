#pragma once
// Moves a database file that cannot be used out of the way, keeping it for inspection: the
// store never deletes a player's save, even a broken one.

#include <filesystem>
#include <optional>
#include <string>

namespace vmq {

/// Renames `file` to "<file>.broken-<UTC yyyymmddThhmmssZ>" (with "-2", "-3", ... when that name
/// is taken), and its "-wal" and "-shm" companions to the same name plus "-wal"/"-shm", so a
/// fresh database at `file` does not pick up the old journal. Returns the new name of `file`, or
/// nothing (with `error` filled) when it could not be renamed. A missing `file` is not an error
/// for the companions, but returns nothing with an empty `error`.
[[nodiscard]] std::optional<std::filesystem::path> moveBrokenFileAside(
    const std::filesystem::path& file, std::string* error);

/// Renames the "-wal" and "-shm" beside `file` to "<file>-wal.foreign-<UTC date-time>" (and
/// "-shm..."), so that SQLite does not replay another database's journal into `file`. Returns the
/// journal's new name, or nothing (with `error` filled) when it could not be renamed.
[[nodiscard]] std::optional<std::filesystem::path> moveForeignJournalAside(
    const std::filesystem::path& file, std::string* error);

}  // namespace vmq
