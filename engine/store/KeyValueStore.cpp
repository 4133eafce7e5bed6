/*
 * Keeps typed values by key in a SQLite database, with a map of uncommitted changes laid over it.
 * Each setter becomes a StoreChange that write() adds to the pending map; flush() commits the
 * whole map at once, when the outermost batch ends, or on a later retry. Reads combine the stored
 * value with the pending changes, so a deferred write is visible immediately. The state of one
 * opened file sits in a Database object that open() replaces and close() drops. When the file
 * cannot take writes, flush() goes through reopen() first, and notify() limits what the game is
 * told.
 */
#include "engine/store/KeyValueStore.h"

#include <SDL_error.h>
#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <chrono>

#include <fmt/format.h>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/store/BrokenFileMover.h"
#include "engine/store/StoreDatabase.h"
#include "engine/store/StoreJournal.h"

namespace vmq {

namespace {

using Clock = std::chrono::steady_clock;

struct DataFolderName {
    std::string organisation;
    std::string application;
};

DataFolderName& dataFolderName() {
    static DataFolderName name;
    return name;
}

// One bit per notice, for told and undelivered_: SavingDelayed has value 0 and gives 1, SetAside
// has value 6 and gives 64.
unsigned bitOf(KeyValueStore::Notice notice) {
    return 1u << static_cast<unsigned>(notice);
}

std::string keyList(const PendingChanges& changes) {
    std::string keys;
    for (const auto& entry : changes) keys += (keys.empty() ? "" : ", ") + entry.first;
    return keys;
}

/// How the file is used.
enum class Access {
    Writable,     ///< open for reading and writing
    ReadOnly,     ///< open for reading only: changes wait in memory
    Unreachable,  ///< not open (its last checkpoint may be read): changes wait, opening retried
    MemoryOnly,   ///< no file: an in-memory database takes the writes
};

}  // namespace

// Everything that belongs to one open file. open() builds a new one, so batch depths, given
// notices and retry times do not carry over to the next file.
class KeyValueStore::Database {
  public:
    std::unique_ptr<StoreDatabase> sql;
    Access access = Access::MemoryOnly;
    std::filesystem::path path;
    std::filesystem::path movedAside;
    /// The changes of every key written but not yet on disk.
    PendingChanges pending;
    int batchDepth = 0;
    int laterDepth = 0;  // how many of the open batches are Sync::Later
    /// Whether a pending change came from a write that must be synced.
    bool pendingNeedsSync = false;
    /// Set while writes wait (locked, refused, no file): they are then retried at most once
    /// per kRetryIntervalMs instead of on every write.
    bool waiting = false;
    Clock::time_point lastTry{};
    Clock::time_point lastReopen{};
    /// A write failed for another reason than a lock: the next tries open the file afresh, as
    /// a connection can keep a state from the failure (a -wal that could not be opened).
    bool reconnect = false;
    /// open() was asked for a file but none could be used: writes go to memory only.
    bool instead = false;
    /// Writes went into memory only although a file was asked for.
    bool wroteToMemoryOnly = false;
    unsigned told = 0;     // the notices given for this file
    bool closing = false;  // close() tells nobody: the game is going away

    // Applies the key's pending changes to the stored value without writing anything. With no
    // pending entry the stored value is returned unchanged; a key that exists only in pending
    // starts from an empty optional.
    [[nodiscard]] std::optional<StoreValue> read(std::string_view key) const {
        std::optional<StoreValue> stored = sql->read(key);
        const auto found = pending.find(key);
        if (found == pending.end()) return stored;
        return applyStoreChanges(std::move(stored), found->second);
    }
};

KeyValueStore& KeyValueStore::instance() {
    static KeyValueStore store;
    return store;
}

KeyValueStore::KeyValueStore() = default;

KeyValueStore::~KeyValueStore() {
    (void)close();
}

void KeyValueStore::setDataFolderName(std::string organisation, std::string application) {
    dataFolderName() = {std::move(organisation), std::move(application)};
}

std::filesystem::path KeyValueStore::defaultPath(
    const std::optional<std::filesystem::path>& dataDir) {
    constexpr const char* kFileName = "store.sqlite3";
    if (dataDir && !dataDir->empty()) return *dataDir / kFileName;
    const DataFolderName& name = dataFolderName();
    if (name.application.empty()) {
        logWarning("store: no user data folder was named; using the working folder");
        return kFileName;
    }
    char* pref = SDL_GetPrefPath(name.organisation.c_str(), name.application.c_str());
    if (!pref) {
        logWarning("store: the system names no user data folder ({}); using the working folder",
                   SDL_GetError());
        return kFileName;
    }
    // The path copies the text, so this has to come before SDL_free() releases SDL's buffer.
    std::filesystem::path folder(pref);
    SDL_free(pref);
    return folder / kFileName;
}

// Creates the in-memory database on first use, even from const reads, hence the cast. Here instead
// stays false, so close() does not count writes made without open() as lost.
KeyValueStore::Database& KeyValueStore::db() const {
    if (!db_) {
        auto& self = const_cast<KeyValueStore&>(*this);
        self.db_ = std::make_unique<Database>();
        self.db_->sql = StoreDatabase::openInMemory();
        logWarning("store: used before a file was opened; values live in memory only");
    }
    return *db_;
}

namespace {

// Opens `file`, setting a file that is no store aside first. `movedAside` gets the new name of
// a file set aside.
StoreDatabase::OpenResult openOrSetAside(const std::filesystem::path& file, int busyTimeoutMs,
                                         std::filesystem::path* movedAside) {
    // A journal nobody has open that is another database's would be replayed into the save.
    std::string whose;
    // This has to come before StoreDatabase::open(), since opening the file is what would replay
    // the journal. A journal in use is left alone.
    if (!journalInUse(file) && journalOwner(file, &whose) == JournalOwner::Foreign) {
        std::string why;
        if (auto aside = moveForeignJournalAside(file, &why)) {
            logWarning(
                "store: {}-wal is not this save's journal ({}); moved it to {}, kept, and "
                "the save is read without it",
                file.string(), whose, aside->string());
        } else {
            // Refusing as Unreachable keeps the save from being moved: the file itself may be
            // sound, and only its journal is in the way.
            StoreDatabase::OpenResult refused;
            refused.failure = StoreDatabase::Failure::Unreachable;
            refused.error = fmt::format(
                "its -wal is another database's ({}) and could not be "
                "moved aside ({})",
                whose, why);
            return refused;
        }
    }
    StoreDatabase::OpenResult opened = StoreDatabase::open(file, busyTimeoutMs);
    // Only NotASave leads to a move; other failures go back to the caller with the file left in
    // place.
    if (opened.database || opened.failure != StoreDatabase::Failure::NotASave) return opened;
    std::string why;
    if (auto aside = moveBrokenFileAside(file, &why)) {
        logWarning("store: {} is no save ({}); moved it to {}, kept, and started a fresh store",
                   file.string(), opened.error, aside->string());
        *movedAside = *aside;
        return StoreDatabase::open(file, busyTimeoutMs);
    }
    if (!why.empty()) {
        logError("store: {} is no save ({}) and could not be moved aside ({})", file.string(),
                 opened.error, why);
    }
    return opened;
}

}  // namespace

// Closes first, so pending changes get their last chance in the old file. The new state is built
// in next and put into db_ once its database and access mode are set. Notices come after that,
// because notify() records them in the Database that db() returns.
bool KeyValueStore::open(const std::filesystem::path& file) {
    (void)close();
    auto next = std::make_unique<Database>();
    // Shared way out when no file can be used. Setting instead lets flush() tell these writes from
    // those of a store that was never opened.
    const auto inMemory = [&](Notice notice) {
        next->sql = StoreDatabase::openInMemory();
        next->access = Access::MemoryOnly;
        next->instead = true;
        db_ = std::move(next);
        notify(notice);
        return false;
    };
    if (file.empty()) {
        logError("store: no file named; this session's progress lives in memory only");
        return inMemory(Notice::MemoryOnly);
    }
    std::error_code ec;
    // The limit applies to the absolute path, so a short relative name in a deep folder can exceed
    // it: 511 bytes pass, 512 do not.
    const std::string absolute = std::filesystem::absolute(file, ec).string();
    if (absolute.size() > kMaxPathBytes) {
        logError(
            "store: the save's path is too long for SQLite ({} bytes, at most {}): {}; choose a "
            "data folder with a shorter path (--data-dir). This session's progress lives in "
            "memory only",
            absolute.size(), kMaxPathBytes, absolute);
        return inMemory(Notice::MemoryOnly);
    }
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);

    next->path = file;
    StoreDatabase::OpenResult opened = openOrSetAside(file, kExitBusyTimeoutMs, &next->movedAside);
    const bool setAside = !next->movedAside.empty();
    if (!opened.database) {
        // Not moved, never: it may be a sound save that cannot be reached just now.
        next->sql = StoreDatabase::openSnapshot(file);
        const bool snapshot = next->sql != nullptr;
        if (!snapshot) next->sql = StoreDatabase::openInMemory();
        next->access = Access::Unreachable;
        // Starts the reopen interval now, so the first deferred write does not at once repeat the
        // open that just failed.
        next->lastReopen = Clock::now();
        db_ = std::move(next);
        logError(
            "store: cannot open {} now ({}); it is left as it is, {}this session's changes are "
            "kept in memory and saved when it can be opened again",
            file.string(), opened.error,
            snapshot ? "its last checkpoint is shown read-only, " : "");
        if (setAside) notify(Notice::SetAside);
        notify(Notice::Unreachable);
        return false;
    }
    next->sql = std::move(opened.database);
    next->sql->setBusyTimeout(kFrameBusyTimeoutMs);
    const bool readOnly = next->sql->readOnly();
    next->access = readOnly ? Access::ReadOnly : Access::Writable;
    db_ = std::move(next);
    if (setAside) notify(Notice::SetAside);
    if (readOnly) {
        logWarning(
            "store: {} can only be read; the saved progress is shown, but this session's changes "
            "live in memory only",
            file.string());
        notify(Notice::ReadOnly);
        return false;
    }
    logInfo("store: {}", file.string());
    return true;
}

// Tries the file again while the current database stays in d.sql. Only a writable connection
// replaces it; after any other result, reads go on from the old one. Pending changes are not
// touched here, as flush() writes them afterwards.
bool KeyValueStore::reopen(int busyTimeoutMs) {
    Database& d = *db_;
    d.lastReopen = Clock::now();
    std::filesystem::path aside;
    StoreDatabase::OpenResult opened = openOrSetAside(d.path, busyTimeoutMs, &aside);
    if (!aside.empty()) {
        d.movedAside = aside;
        notify(Notice::SetAside);
    }
    if (!opened.database || opened.database->readOnly()) return false;
    d.sql = std::move(opened.database);
    d.sql->setBusyTimeout(kFrameBusyTimeoutMs);
    d.access = Access::Writable;
    logInfo("store: {} is open again; the changes kept in memory are merged into it",
            d.path.string());
    return true;
}

// Makes a last attempt with the long timeout, which flush() also takes as the sign to reopen the
// file without waiting for the interval. The Database is dropped whether or not the write worked.
bool KeyValueStore::close() {
    if (!db_) return true;
    Database& d = *db_;
    d.batchDepth = 0;
    d.laterDepth = 0;
    d.closing = true;
    bool kept = !d.wroteToMemoryOnly;
    if (!d.pending.empty()) {
        if (!flush(kExitBusyTimeoutMs)) {
            logError("store: {}: could not save before closing; lost: {}", d.path.string(),
                     keyList(d.pending));
            kept = false;
        }
    }
    if (d.wroteToMemoryOnly) {
        logError("store: no file could be used; this session's changes are lost");
    }
    db_.reset();
    return kept;
}

const std::filesystem::path& KeyValueStore::path() const {
    return db().path;
}

const std::filesystem::path& KeyValueStore::movedAsidePath() const {
    return db().movedAside;
}

bool KeyValueStore::isReadOnly() const {
    return db().access == Access::ReadOnly;
}

bool KeyValueStore::isWaitingForFile() const {
    return db().access == Access::Unreachable;
}

// The default covers two cases: no value under the key, and a value that has no integer form.
std::int32_t KeyValueStore::getIntegerForKey(std::string_view key,
                                             std::int32_t defaultValue) const {
    const std::optional<StoreValue> value = db().read(key);
    if (!value) return defaultValue;
    return storeValueAsInteger(*value).value_or(defaultValue);
}

bool KeyValueStore::getBoolForKey(std::string_view key, bool defaultValue) const {
    const std::optional<StoreValue> value = db().read(key);
    if (!value) return defaultValue;
    return storeValueAsBool(*value).value_or(defaultValue);
}

std::string KeyValueStore::getStringForKey(std::string_view key,
                                           std::string_view defaultValue) const {
    const std::optional<StoreValue> value = db().read(key);
    if (!value) return std::string(defaultValue);
    return storeValueAsString(*value);
}

bool KeyValueStore::setIntegerForKey(std::string_view key, std::int32_t value) {
    return write(key, StoreChange::set(StoreValue{StoreType::Integer, value, {}}));
}

bool KeyValueStore::setBoolForKey(std::string_view key, bool value) {
    return write(key, StoreChange::set(StoreValue{StoreType::Boolean, value ? 1 : 0, {}}));
}

bool KeyValueStore::setStringForKey(std::string_view key, std::string_view value) {
    return write(key, StoreChange::set(StoreValue{StoreType::String, 0, std::string(value)}));
}

// Queues the delta and its limits, not a finished sum: with 10 stored, a queued +5 gives 18 if
// another process has saved 13 before the commit and the limits allow it.
bool KeyValueStore::addToIntegerForKey(std::string_view key, std::int64_t delta, std::int32_t base,
                                       std::int32_t min, std::int32_t max) {
    return write(key, StoreChange::add(delta, base, min, max));
}

bool KeyValueStore::raiseIntegerForKey(std::string_view key, std::int32_t value) {
    return write(key, StoreChange::raise(StoreValue{StoreType::Integer, value, {}}));
}

bool KeyValueStore::raiseBoolForKey(std::string_view key, bool value) {
    return write(key, StoreChange::raise(StoreValue{StoreType::Boolean, value ? 1 : 0, {}}));
}

bool KeyValueStore::raiseDigitsForKey(std::string_view key, std::string_view digits, char highest) {
    return write(key, StoreChange::raiseDigits(digits, highest));
}

bool KeyValueStore::hasKey(std::string_view key) const {
    return db().read(key).has_value();
}

// Queues the change under its key, then decides when to commit. A key has one entry in the map
// however often it is written; later changes are appended to that entry. True comes back only
// after a successful commit, so a write inside a batch returns false.
bool KeyValueStore::write(std::string_view key, StoreChange change) {
    Database& d = db();
    const auto found = d.pending.find(key);
    if (found == d.pending.end()) {
        d.pending.emplace(std::string(key), StoreChanges{std::move(change)});
    } else {
        appendStoreChange(found->second, std::move(change));
    }
    // Inside Later batches only (every open batch is one) the write may wait for its sync.
    if (d.batchDepth == 0 || d.laterDepth < d.batchDepth) d.pendingNeedsSync = true;
    if (d.batchDepth > 0) return false;
    // While earlier writes wait, a new one joins them rather than paying another try at once.
    return d.waiting ? retryPendingWrites() : flush(kFrameBusyTimeoutMs);
}

KeyValueStore::Batch::Batch(KeyValueStore& store, Sync sync) : store_(store), sync_(sync) {
    store_.beginBatch(sync_);
}

// The result is dropped here, and what could not be written stays pending for a retry. A caller
// that needs the result pairs beginBatch() and endBatch() by hand.
KeyValueStore::Batch::~Batch() {
    (void)store_.endBatch(sync_);
}

// Later batches are counted apart so that write() can see whether a Now batch is open too: Now
// inside Later gives depths 2 and 1, which asks for a sync, while two Later batches give 2 and 2,
// which does not.
void KeyValueStore::beginBatch(Sync sync) {
    Database& d = db();
    ++d.batchDepth;
    if (sync == Sync::Later) ++d.laterDepth;
}

bool KeyValueStore::endBatch(Sync sync) {
    Database& d = db();
    if (sync == Sync::Later && d.laterDepth > 0) --d.laterDepth;
    // The check against 0 keeps an unmatched end, or a Batch that outlives close(), from taking
    // the depth below 0.
    if (d.batchDepth > 0 && --d.batchDepth > 0) return false;
    if (d.pending.empty()) return true;
    return d.waiting ? retryPendingWrites() : flush(kFrameBusyTimeoutMs);
}

// Looks at db_ directly, not through db(), so a call each frame does not create the in-memory
// database and log its warning. An open batch holds the retry back, since its changes belong in
// one commit.
bool KeyValueStore::retryPendingWrites() {
    if (!db_ || db_->pending.empty()) return true;
    Database& d = *db_;
    if (d.batchDepth > 0) return false;
    // After a try at 0 ms, calls at 100 and 200 ms return here, and one at 250 ms tries again.
    if (Clock::now() - d.lastTry < std::chrono::milliseconds(kRetryIntervalMs)) return false;
    return flush(kFrameBusyTimeoutMs);
}

// Counts keys, not changes: three writes to one key give 1.
std::size_t KeyValueStore::pendingWrites() const {
    return db_ ? db_->pending.size() : 0;
}

// Reopens the file if its state calls for it, then commits the whole pending map. On failure the
// map is kept for the next try.
bool KeyValueStore::flush(int busyTimeoutMs) {
    Database& d = db();
    if (d.pending.empty()) return true;
    d.lastTry = Clock::now();
    // The timeout doubles as the exit signal: any value other than kFrameBusyTimeoutMs counts as
    // leaving.
    const bool atExit = busyTimeoutMs != kFrameBusyTimeoutMs;
    // Opening runs the file's checks: not every frame, but once more at exit.
    const bool reopenDue =
        atExit || Clock::now() - d.lastReopen >= std::chrono::milliseconds(kReopenIntervalMs);
    if (d.access == Access::ReadOnly || d.access == Access::Unreachable) {
        // Set before the reopen: if that fails, write() keeps to the retry interval, and if it
        // works, the Written branch below knows that these changes were delayed.
        d.waiting = true;
        if (!reopenDue || !reopen(atExit ? kExitBusyTimeoutMs : kFrameBusyTimeoutMs)) return false;
    } else if (d.reconnect && reopenDue) {
        // Failing that, the old connection is tried once more.
        (void)reopen(atExit ? kExitBusyTimeoutMs : kFrameBusyTimeoutMs);
    }
    // The connection keeps the short timeout between calls, so the long one is set for this write
    // and taken back right after it.
    if (atExit) d.sql->setBusyTimeout(busyTimeoutMs);
    std::string error;
    // All keys go into one call, so a single pending change that needs a sync makes the whole
    // commit a synced one.
    const StoreDatabase::WriteStatus status = d.sql->writeAll(
        d.pending,
        d.pendingNeedsSync ? StoreDatabase::Sync::OnCommit : StoreDatabase::Sync::OnCheckpoint,
        &error);
    if (atExit) d.sql->setBusyTimeout(kFrameBusyTimeoutMs);
    const std::string where = d.path.empty() ? std::string("in-memory store") : d.path.string();
    if (status == StoreDatabase::WriteStatus::Written) {
        if (d.instead) d.wroteToMemoryOnly = true;
        if (d.waiting) {
            logInfo("store: {}: the delayed changes are saved now", where);
            notify(Notice::SavedAgain);
        }
        d.waiting = false;
        d.reconnect = false;
        // Reached only after a commit. Clearing earlier would lose the changes on a failure and
        // hide them from reads.
        d.pending.clear();
        d.pendingNeedsSync = false;
        return true;
    }
    // Said once per spell of waiting; the changes stay pending and are retried either way.
    Notice notice = Notice::WriteFailed;
    if (status == StoreDatabase::WriteStatus::Busy) {
        notice = Notice::SavingDelayed;
        // The bit is tested before notify() sets it further down, so the log line comes with the
        // first notice of its kind.
        if (!(d.told & bitOf(notice))) {
            logWarning(
                "store: {} is locked by another program ({}); saving is delayed, the changes are "
                "kept in memory and written when it lets go ({})",
                where, error, keyList(d.pending));
        }
    } else {
        notice =
            status == StoreDatabase::WriteStatus::DiskFull ? Notice::DiskFull : Notice::WriteFailed;
        if (!(d.told & bitOf(notice))) {
            logError(
                "store: {}: writing failed ({}); the changes are kept in memory and retried ({})",
                where, error, keyList(d.pending));
        }
    }
    d.waiting = true;
    if (status != StoreDatabase::WriteStatus::Busy) d.reconnect = true;
    notify(notice);
    return false;
}

void KeyValueStore::setNoticeHandler(NoticeHandler handler) {
    noticeHandler_ = std::move(handler);
    if (!noticeHandler_) return;
    // Notices raised before anyone listened (at open, typically) are given now.
    for (int n = 0; n < kNoticeCount; ++n) {
        // Stored notices are given in enum order, not in the order they were raised: Unreachable
        // comes before SetAside, though open() raises them the other way round.
        const auto notice = static_cast<Notice>(n);
        if (undelivered_ & bitOf(notice)) noticeHandler_(notice);
    }
    undelivered_ = 0;
}

// Passes a notice on at most once per Database. With no handler, the bit goes into undelivered_,
// which belongs to the store and so outlives close().
void KeyValueStore::notify(Notice notice) {
    Database& d = db();
    if (d.closing || (d.told & bitOf(notice))) return;
    d.told |= bitOf(notice);
    if (noticeHandler_) {
        noticeHandler_(notice);
    } else {
        undelivered_ |= bitOf(notice);
    }
}

}  // namespace vmq
