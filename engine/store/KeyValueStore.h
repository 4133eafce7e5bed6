#pragma once
// Everything the game remembers between runs: one flat namespace of named integer (32-bit),
// boolean and string values in one SQLite database.
//
//   auto& store = KeyValueStore::instance();
//   KeyValueStore::setDataFolderName("studio", "game");     // once, before defaultPath()
//   store.open(KeyValueStore::defaultPath(dataDir));       // once, at launch
//   int roses = store.getIntegerForKey("meigui", 0);
//   store.setIntegerForKey("meigui", roses + 1);           // durable when it returns true
//   {
//       KeyValueStore::Batch batch(store);                 // several keys, one transaction
//       store.setIntegerForKey("cmin", 2);
//       store.setIntegerForKey("csec", 59);
//   }                                                      // written here
//
// Every read takes the default to return when the key was never written, and sees the newest
// value written in this process. A write outside a batch is its own transaction, committed and
// synced before the call returns, so a crash or a kill right after a write keeps it, and a kill
// in the middle of one leaves the old value. Writes inside a Batch are committed together (one
// sync) when the outermost batch ends; a Sync::Later batch is committed then too but synced with
// a later write (for values rewritten every second).
//
// A write never makes the caller wait for another process: when a second running copy (or any
// other program) holds the file's write lock past kFrameBusyTimeoutMs, the value is kept in
// memory (reads see it) and retryPendingWrites() — called once a frame by the application loop
// — writes it once the lock is free; close() (and so the end of the process) waits up to
// kExitBusyTimeoutMs for it. The first delay of a session is logged once and told to the
// notice handler, so the game can tell the player.
//
// A file that can be read but not written (permissions, a read-only disk) opens read-only: the
// saved progress is read, this session's changes live in memory, and that is said once. Reading
// a key with another type than it was last written with converts the value (the rules are in
// docs/formats.md, "The save store"). Nothing here throws: failures are logged (with the file and
// the key) and reads fall back to their defaults.
//
// Main thread only (no background thread: retries run on the caller's thread).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vmq {

struct StoreValue;

class KeyValueStore {
  public:
    /// What the store tells the game's notice handler, each at most once per open file.
    enum class Notice {
        SavingDelayed,  ///< another process holds the file: values wait in memory for it
        ReadOnly,       ///< the file can only be read: this session's changes are not saved
        MemoryOnly,     ///< no file could be used at all: nothing of this session is saved
    };
    using NoticeHandler = std::function<void(Notice)>;

    /// The process-wide store. Until open() is called it is an empty in-memory store (nothing
    /// survives the process), and the first access logs a warning.
    [[nodiscard]] static KeyValueStore& instance();

    /// A separate store, for tools and tests that want their own.
    KeyValueStore();
    /// Writes what is still pending (see close()).
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// Names the user data folder defaultPath() asks the system for (SDL's pref path for
    /// `organisation`/`application`). The game sets it once before the first defaultPath().
    static void setDataFolderName(std::string organisation, std::string application);

    /// The database file in `dataDir` ("store.sqlite3"); with no `dataDir`, in the user data
    /// folder named by setDataFolderName(), or the working folder when none was named or SDL
    /// cannot name one.
    [[nodiscard]] static std::filesystem::path defaultPath(
        const std::optional<std::filesystem::path>& dataDir = std::nullopt);

    /// The longest file path SQLite opens (bytes, as an absolute path).
    static constexpr std::size_t kMaxPathBytes = 511;

    /// Opens (creating when missing, with its folders) the database `file`, closing any open
    /// one. A file that cannot be opened as a database, fails its integrity check or holds a
    /// `kv` that is not our table is renamed aside to "<file>.broken-<UTC date-time>" (kept,
    /// never deleted, with its -wal file), with a log line naming both, and a fresh database
    /// starts in its place. Returns true when a database file is open for writing; false when
    /// it is read-only or even a fresh one could not be made there (a path too long for
    /// SQLite, say; logged), in which case this session's changes live in memory.
    bool open(const std::filesystem::path& file);
    /// Writes every pending value (waiting up to kExitBusyTimeoutMs for another process's
    /// lock; what still cannot be written is logged by key) and closes the database; the store
    /// is an empty in-memory one again.
    void close();
    /// The open file ("" when in memory).
    [[nodiscard]] const std::filesystem::path& path() const;
    /// Where the last open() moved a broken file ("" when it did not).
    [[nodiscard]] const std::filesystem::path& movedAsidePath() const;
    /// True when the open file can only be read.
    [[nodiscard]] bool isReadOnly() const;

    /// How long a read or a write on the main thread waits for another process's lock before
    /// the write is deferred.
    static constexpr int kFrameBusyTimeoutMs = 4;
    /// How long open() and close() wait for it.
    static constexpr int kExitBusyTimeoutMs = 3000;
    /// The least time between two retries of deferred writes.
    static constexpr int kRetryIntervalMs = 250;

    [[nodiscard]] std::int32_t getIntegerForKey(std::string_view key,
                                                std::int32_t defaultValue = 0) const;
    [[nodiscard]] bool getBoolForKey(std::string_view key, bool defaultValue = false) const;
    [[nodiscard]] std::string getStringForKey(std::string_view key,
                                              std::string_view defaultValue = {}) const;

    /// True when the value is on disk as the call returns. False when it waits in memory: a
    /// batch is open, another process holds the lock, the file is read-only, or the database
    /// refused it (logged with the key); reads see the value either way.
    bool setIntegerForKey(std::string_view key, std::int32_t value);
    bool setBoolForKey(std::string_view key, bool value);
    bool setStringForKey(std::string_view key, std::string_view value);

    /// True when `key` has been written (with any type).
    [[nodiscard]] bool hasKey(std::string_view key) const;

    /// When a batch's values reach the disk.
    enum class Sync {
        Now,    ///< synced before the outermost batch ends returns (every write outside a batch)
        Later,  ///< committed when the batch ends, so a killed or crashed process keeps them,
                ///< but synced with the next synced write or the journal's checkpoint: a power
                ///< cut may take the last ones back. For values rewritten every second whose
                ///< loss costs seconds (a countdown), where a sync each time costs a frame.
    };

    /// Groups writes into one transaction: the values are written when the outermost Batch
    /// of this store ends. Batches nest; the commit is synced unless every write in it came
    /// from Sync::Later batches.
    class Batch {
      public:
        explicit Batch(KeyValueStore& store, Sync sync = Sync::Now);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        KeyValueStore& store_;
        Sync sync_;
    };
    void beginBatch(Sync sync = Sync::Now);
    /// Ends a batch begun with the same `sync`; the outermost end writes the pending values
    /// (true when they are committed).
    bool endBatch(Sync sync = Sync::Now);

    /// Tries again to write deferred values when kRetryIntervalMs passed since the last try;
    /// costs nothing when nothing waits. True when nothing is pending afterwards.
    bool retryPendingWrites();
    /// How many keys wait to be written.
    [[nodiscard]] std::size_t pendingWrites() const;

    /// Who to tell about the Notice events (replaces the previous handler; empty for none).
    void setNoticeHandler(NoticeHandler handler);

  private:
    class Database;
    Database& db() const;
    bool write(std::string_view key, const StoreValue& value);
    bool flush(int busyTimeoutMs);
    void notify(Notice notice);
    std::unique_ptr<Database> db_;
    NoticeHandler noticeHandler_;
    unsigned undelivered_ = 0;  // notices raised while no handler listened
};

}  // namespace vmq
