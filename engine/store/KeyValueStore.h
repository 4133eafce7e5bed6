#pragma once
// Everything the game remembers between runs: one flat namespace of named integer (32-bit),
// boolean and string values in one SQLite database.
//
//   auto& store = KeyValueStore::instance();
//   store.open(KeyValueStore::defaultPath(dataDir));       // once, at launch
//   int roses = store.getIntegerForKey("meigui", 0);
//   store.setIntegerForKey("meigui", roses + 1);           // durable when it returns
//
// Every read takes the default to return when the key was never written. Every write is its own
// transaction, committed and synced before the call returns, so a crash or a kill right after a
// write keeps it, and a kill in the middle of one leaves the old value. The journal is WAL; two
// running copies of the game may share the file (a write waits up to busyTimeoutMs for the other
// copy's lock).
//
// Reading a key with another type than it was last written with converts the value (the rules
// are in docs/formats.md, "The save store"): 1/0 and "true"/"false" between booleans and
// integers, decimal text between integers and strings; a value that has no sensible conversion
// reads as the default. Nothing here throws: failures are logged (with the file and the key) and
// reads fall back to their defaults.
//
// Main thread only.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vmq {

class KeyValueStore {
  public:
    /// The process-wide store. Until open() is called it is an empty in-memory store (nothing
    /// survives the process), and the first access logs a warning.
    [[nodiscard]] static KeyValueStore& instance();

    /// A separate store, for tools and tests that want their own.
    KeyValueStore();
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// The database file in `dataDir` ("store.sqlite3"); with no `dataDir`, in the game's user
    /// data folder (SDL's pref path for "quorventa"/"vmqotl"), or the working folder when SDL
    /// cannot name one.
    [[nodiscard]] static std::filesystem::path defaultPath(
        const std::optional<std::filesystem::path>& dataDir = std::nullopt);

    /// Opens (creating when missing, with its folders) the database `file`, closing any open
    /// one. A file that cannot be opened as a database or fails its integrity check is renamed
    /// aside to "<file>.broken-<UTC date-time>" (kept, never deleted, with its -wal file), with
    /// a log line naming both, and a fresh database starts in its place. Returns true when a
    /// database file is open; false when even a fresh one could not be made there (logged), in
    /// which case the store runs in memory for this session.
    bool open(const std::filesystem::path& file);
    /// Closes the database; the store is an empty in-memory one again.
    void close();
    /// The open file ("" when in memory).
    [[nodiscard]] const std::filesystem::path& path() const;
    /// Where the last open() moved a broken file ("" when it did not).
    [[nodiscard]] const std::filesystem::path& movedAsidePath() const;

    /// How long a write or read waits for another process's lock before it gives up (logged).
    static constexpr int kBusyTimeoutMs = 3000;

    [[nodiscard]] std::int32_t getIntegerForKey(std::string_view key,
                                                std::int32_t defaultValue = 0) const;
    [[nodiscard]] bool getBoolForKey(std::string_view key, bool defaultValue = false) const;
    [[nodiscard]] std::string getStringForKey(std::string_view key,
                                              std::string_view defaultValue = {}) const;

    /// Writes are durable when they return true; false means the write was refused by the
    /// database (disk full, read-only, locked past the timeout) and is logged with the key.
    bool setIntegerForKey(std::string_view key, std::int32_t value);
    bool setBoolForKey(std::string_view key, bool value);
    bool setStringForKey(std::string_view key, std::string_view value);

    /// True when `key` has been written (with any type).
    [[nodiscard]] bool hasKey(std::string_view key) const;

  private:
    class Database;
    Database& db() const;
    std::unique_ptr<Database> db_;
};

}  // namespace vmq
