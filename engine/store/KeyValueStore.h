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
// Every write is kept as what it does to the stored value (StoreChange): set it, add to it,
// raise it. When it is committed — at once, at the end of a batch, or later — it is made again
// on what the file holds inside that transaction, so a second running copy of the game (or any
// other program) that commits in between is built on, never overwritten: additions add up,
// raised records never go down.
//
// A write never makes the caller wait for another process: when a second running copy (or any
// other program) holds the file's write lock past kFrameBusyTimeoutMs, the change is kept in
// memory (reads see it) and retryPendingWrites() — called once a frame by the application loop
// — writes it once the lock is free; close() (and so the end of the process) waits up to
// kExitBusyTimeoutMs for it. The same holds when a write fails (a full disk, an I/O error).
//
// A file that is no store (not a database, damaged, another program's) is renamed aside, kept,
// and a fresh one starts. A file that cannot be reached now (I/O errors, no descriptors left, a
// companion file that cannot be opened) is never moved: the game plays on with what can be read
// of it (its last checkpoint, read-only) and this session's changes in memory, and the store
// tries to open it again while changes wait. A file that can be read but not written
// (permissions, a read-only disk) opens read-only: the saved progress is read, this session's
// changes live in memory. Each of these is told once to the notice handler, so the game can
// tell the player. Reading a key with another type than it was last written with converts the
// value (the rules are in docs/formats.md, "The save store"). Nothing here throws: failures
// are logged (with the file and the key) and reads fall back to their defaults.
//
// Main thread only (no background thread: retries run on the caller's thread).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/store/StoreChange.h"

namespace vmq {

class KeyValueStore {
  public:
    /// What the store tells the game's notice handler, each at most once per open file (and
    /// never from close()).
    enum class Notice {
        SavingDelayed,  ///< another process holds the file: changes wait in memory for it
        DiskFull,       ///< the disk is full: changes wait in memory and are retried
        WriteFailed,    ///< writing failed (an I/O error): changes wait in memory, retried
        ReadOnly,       ///< the file can only be read: this session's changes are not saved
        Unreachable,    ///< the file cannot be opened now: changes wait, opening is retried
        MemoryOnly,     ///< no file can be used at all: nothing of this session is saved
        SetAside,       ///< the file was no save: it is kept aside and a fresh one started
        SavedAgain,     ///< what waited is saved now
    };
    static constexpr int kNoticeCount = 8;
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
    /// one. A file that is not a database, fails its integrity check or is not ours (another
    /// program's tables, a `kv` that is not our table) is renamed aside to
    /// "<file>.broken-<UTC date-time>" (kept, never deleted, with its -wal file), with a log
    /// line naming both, and a fresh database starts in its place. A file that cannot be
    /// reached now is left alone (see above). Returns true when a database file is open for
    /// writing; false when it is read-only, cannot be reached, or no file can be used (a path
    /// too long for SQLite, say; logged), in which case this session's changes live in memory.
    bool open(const std::filesystem::path& file);
    /// Writes every pending change (waiting up to kExitBusyTimeoutMs for another process's
    /// lock, opening the file again when it could not be reached; what still cannot be written
    /// is logged by key) and closes the database; the store is an empty in-memory one again.
    /// Returns false when changes of this session were lost: not written, or written only to
    /// memory because no file could be used.
    bool close();
    /// The open file ("" when in memory).
    [[nodiscard]] const std::filesystem::path& path() const;
    /// Where the last open() moved a broken file ("" when it did not).
    [[nodiscard]] const std::filesystem::path& movedAsidePath() const;
    /// True when the open file can only be read.
    [[nodiscard]] bool isReadOnly() const;
    /// True when the file could not be opened and the store waits to open it again.
    [[nodiscard]] bool isWaitingForFile() const;

    /// How long a read or a write on the main thread waits for another process's lock before
    /// the write is deferred.
    static constexpr int kFrameBusyTimeoutMs = 4;
    /// How long open() and close() wait for it.
    static constexpr int kExitBusyTimeoutMs = 3000;
    /// The least time between two retries of deferred writes.
    static constexpr int kRetryIntervalMs = 250;
    /// The least time between two tries to open a file that could not be reached.
    static constexpr int kReopenIntervalMs = 1000;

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

    /// Adds `delta` to the stored integer (`base` when there is none or it is no integer),
    /// kept within min..max; made again on the file's value when it is committed, so two
    /// copies' additions both count. True when it is on disk as the call returns.
    bool addToIntegerForKey(std::string_view key, std::int64_t delta, std::int32_t base,
                            std::int32_t min, std::int32_t max);
    /// Writes the greater of the stored integer and `value` (a best score): never lowers it.
    bool raiseIntegerForKey(std::string_view key, std::int32_t value);
    /// Writes true when `value` is true; a stored true stays true (a flag that only turns on).
    bool raiseBoolForKey(std::string_view key, bool value);
    /// Writes `digits` character by character raised to the stored ones (raisedDigits in
    /// StoreChange.h; a stored character outside '0'..`highest` counts as '0'): a record of
    /// per-item levels that never goes down.
    bool raiseDigitsForKey(std::string_view key, std::string_view digits, char highest = '9');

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
    bool write(std::string_view key, StoreChange change);
    bool flush(int busyTimeoutMs);
    bool reopen(int busyTimeoutMs);
    void notify(Notice notice);
    std::unique_ptr<Database> db_;
    NoticeHandler noticeHandler_;
    unsigned undelivered_ = 0;  // notices raised while no handler listened
};

}  // namespace vmq
