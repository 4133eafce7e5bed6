#pragma once
// The SQLite file under the key-value store: one table of (key, type, value) rows, read and
// written through prepared statements. A group of writes is one transaction (one sync); the
// journal mode (WAL by default, see kJournalMode in StoreDatabase.cpp) with full sync makes a
// committed write be on disk.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/store/StoreValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace vmq {

/// Values waiting to be written, by key (the newest value of each).
using StoreValues = std::map<std::string, StoreValue, std::less<>>;

class StoreDatabase {
  public:
    /// Why an open failed: the file is there but is no sound store (corrupt, not a database,
    /// another program's tables or a `kv` that is not our table), or the failure is not the
    /// file's (disk full, I/O error, locked by another process past the timeout).
    enum class Failure { BrokenFile, Other };

    struct OpenResult {
        std::unique_ptr<StoreDatabase> database;  // null on failure
        Failure failure = Failure::Other;
        std::string error;  // what went wrong, for the log line
    };

    /// How a group of writes went.
    enum class WriteStatus {
        Written,  ///< committed and synced
        Busy,     ///< another connection holds the write lock; nothing changed, try again later
        Failed,   ///< refused for another reason (disk full, I/O, read-only); nothing changed
    };

    /// Opens or creates `file` and checks it (integrity check, table layout). `busyTimeoutMs` is
    /// how long the checks wait for another process's lock. A file that can only be read (its
    /// permissions, a read-only folder or disk) opens read-only: see readOnly().
    [[nodiscard]] static OpenResult open(const std::filesystem::path& file, int busyTimeoutMs);
    /// A database that lives in memory only (the fallback when no file can be used).
    [[nodiscard]] static std::unique_ptr<StoreDatabase> openInMemory();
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
    /// Inserts or replaces every value in one transaction. On Busy and Failed nothing is
    /// written and `error` says why.
    [[nodiscard]] WriteStatus writeAll(const StoreValues& values, Sync sync, std::string* error);

  private:
    StoreDatabase(sqlite3* db, std::filesystem::path file);
    [[nodiscard]] std::string where() const;
    [[nodiscard]] WriteStatus rollBack(int code, std::string* error);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::filesystem::path file_;
    bool readOnly_ = false;
};

}  // namespace vmq
