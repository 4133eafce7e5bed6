#pragma once
// The SQLite file under the key-value store: one table of (key, type, value) rows, read and
// written through prepared statements. A group of writes is one transaction (one sync); the
// journal mode (WAL by default, see kJournalMode in StoreDatabase.cpp) with full sync makes a
// committed write be on disk.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/store/StoreChange.h"
#include "engine/store/StoreValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace vmq {

/// Writes waiting to reach the file, by key: what each does to the stored value, in order.
using PendingChanges = std::map<std::string, StoreChanges, std::less<>>;

class StoreDatabase {
  public:
    /// Why an open failed. NotASave: the file was read and is no store of ours (not a
    /// database, a damaged page, another program's tables, a `kv` that is not our table); only
    /// such a file may be set aside. Unreachable: the file could not be read now (an I/O
    /// error, a full disk, no file descriptors left, permissions, a companion -wal or -shm that
    /// cannot be opened, a link loop, a lock held past the timeout): it may be a sound save,
    /// so it is left as it is and tried again later.
    enum class Failure { NotASave, Unreachable };

    struct OpenResult {
        std::unique_ptr<StoreDatabase> database;  // null on failure
        Failure failure = Failure::Unreachable;
        std::string error;  // what went wrong, for the log line
    };

    /// How a group of writes went.
    enum class WriteStatus {
        Written,   ///< committed and synced
        Busy,      ///< another connection holds the write lock; nothing changed, try again later
        DiskFull,  ///< the disk (or the user's quota) is full; nothing changed
        Failed,    ///< refused for another reason (I/O, read-only); nothing changed
    };

    /// Opens or creates `file` and checks it (integrity check, table layout). `busyTimeoutMs` is
    /// how long the checks wait for another process's lock. A file that can only be read (its
    /// permissions, a read-only folder or disk) opens read-only: see readOnly().
    [[nodiscard]] static OpenResult open(const std::filesystem::path& file, int busyTimeoutMs);
    /// A database that lives in memory only (the fallback when no file can be used).
    [[nodiscard]] static std::unique_ptr<StoreDatabase> openInMemory();
    /// `file` as it stands on disk, read-only and without its -wal (no lock, no companion
    /// file): what the player's progress was at the last checkpoint, to show while the file
    /// cannot be opened properly. Null when even that cannot be read or is no store of ours.
    [[nodiscard]] static std::unique_ptr<StoreDatabase> openSnapshot(
        const std::filesystem::path& file);
    ~StoreDatabase();
    StoreDatabase(const StoreDatabase&) = delete;
    StoreDatabase& operator=(const StoreDatabase&) = delete;

    /// The file ("" in memory).
    [[nodiscard]] const std::filesystem::path& file() const { return file_; }
    /// True when the file can be read but not written.
    [[nodiscard]] bool readOnly() const { return readOnly_; }

    /// How long later statements wait for another connection's lock.
    void setBusyTimeout(int milliseconds);

    /// The value of `key`, or nothing when it was never written (or the read failed: logged).
    [[nodiscard]] std::optional<StoreValue> read(std::string_view key) const;
    /// When a commit reaches the disk.
    enum class Sync {
        OnCommit,      ///< synced before the commit returns
        OnCheckpoint,  ///< in the file at once (a killed process keeps it), synced with the
                       ///< next synced commit or checkpoint (a power cut may lose it)
    };
    /// Makes every change in one transaction, each on the value the file holds inside it (so
    /// another connection's commits in between are built on, not overwritten). On Busy,
    /// DiskFull and Failed nothing is written and `error` says why.
    [[nodiscard]] WriteStatus writeAll(const PendingChanges& changes, Sync sync,
                                       std::string* error);

  private:
    StoreDatabase(sqlite3* db, std::filesystem::path file);
    [[nodiscard]] std::string where() const;
    [[nodiscard]] WriteStatus rollBack(int code, std::string* error);
    /// Gives a file of ours without one our application id and an identity of its own
    /// (StoreJournal.h); returns the SQLite code.
    [[nodiscard]] int stampIdentity();
    /// The row of `key`, with the SQLite code of a failed read in `code` (not logged).
    [[nodiscard]] std::optional<StoreValue> readInTransaction(std::string_view key,
                                                              int* code) const;
    [[nodiscard]] bool upsert(std::string_view key, const StoreValue& value, int* code);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::filesystem::path file_;
    std::filesystem::path scratch_;  // a private copy read instead of the file (removed with it)
    bool readOnly_ = false;
    std::uint32_t identity_ = 0;  // the file's identity, rewritten by every transaction
};

}  // namespace vmq
