#pragma once
// The SQLite file under the key-value store: one table of (key, type, value) rows, read and
// written through prepared statements, one autocommitted (so one-transaction) statement per
// write, WAL journal with full sync so a write that returned is on disk.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/store/StoreValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace vmq {

class StoreDatabase {
  public:
    /// Why an open failed: the file is there but is no sound store (corrupt, not a database,
    /// another program's tables, cannot be opened), or the failure is not the file's (disk
    /// full, I/O error, locked by another process past the timeout).
    enum class Failure { BrokenFile, Other };

    struct OpenResult {
        std::unique_ptr<StoreDatabase> database;  // null on failure
        Failure failure = Failure::Other;
        std::string error;  // what went wrong, for the log line
    };

    /// Opens or creates `file` and checks it (integrity check, table layout). `busyTimeoutMs` is
    /// how long any statement waits for another process's lock.
    [[nodiscard]] static OpenResult open(const std::filesystem::path& file, int busyTimeoutMs);
    /// A database that lives in memory only (the fallback when no file can be used).
    [[nodiscard]] static std::unique_ptr<StoreDatabase> openInMemory();
    ~StoreDatabase();
    StoreDatabase(const StoreDatabase&) = delete;
    StoreDatabase& operator=(const StoreDatabase&) = delete;

    /// The file ("" in memory).
    [[nodiscard]] const std::filesystem::path& file() const { return file_; }

    /// The value of `key`, or nothing when it was never written (or the read failed: logged).
    [[nodiscard]] std::optional<StoreValue> read(std::string_view key) const;
    /// Inserts or replaces `key`; true once it is committed.
    [[nodiscard]] bool write(std::string_view key, const StoreValue& value);

  private:
    StoreDatabase(sqlite3* db, std::filesystem::path file);
    [[nodiscard]] std::string where() const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::filesystem::path file_;
};

}  // namespace vmq
