#pragma once
// Whether the -wal beside a save belongs to it. SQLite replays whatever journal it finds beside
// a database, so a -wal left there from another database (copied or renamed with the wrong file)
// would be written into the player's save. Every store file carries our application id and an
// identity of its own (chosen when it is first opened, in the header's user_version), and every
// transaction of ours rewrites the header page, so the newest header page in a journal of ours
// names the file it belongs to.

#include <cstdint>
#include <filesystem>
#include <string>

namespace vmq {

/// The header's application id of a store file ("vmqS").
inline constexpr std::uint32_t kStoreApplicationId = 0x766d7153;

/// What the journal beside `file` is.
enum class JournalOwner {
    None,     ///< no journal, an empty one, or one SQLite would not replay (its header is bad)
    Ours,     ///< this file's (or it cannot be told: a file from before identities, say)
    Foreign,  ///< another database's: it must not be replayed into this file
};

/// Reads `file`'s header and its -wal's committed frames (checksums checked as SQLite does) and
/// says whose journal it is; `why` says what gave a foreign one away.
[[nodiscard]] JournalOwner journalOwner(const std::filesystem::path& file, std::string* why);

/// True when another process has `file` open through SQLite now (it holds a lock on the
/// -shm); its journal is then live and must be left alone.
[[nodiscard]] bool journalInUse(const std::filesystem::path& file);

}  // namespace vmq
