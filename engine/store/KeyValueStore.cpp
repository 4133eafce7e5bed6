/*
 * Collects written values in a pending map and moves them to SQLite in whole transactions. Outside
 * a batch a write is flushed at once; if that fails it stays pending, where reads still find it,
 * and later writes, batch ends or retryPendingWrites() try again at a limited rate. Everything
 * tied to one open file lives in a Database object that open() replaces and close() drops, while
 * the notice handler and the undelivered notices belong to the store and outlive it.
 */
#include "engine/store/KeyValueStore.h"

#include <SDL_error.h>
#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <chrono>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/store/BrokenFileMover.h"
#include "engine/store/StoreDatabase.h"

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

// SavingDelayed is 1, ReadOnly 2 and MemoryOnly 4, so one unsigned holds any set of notices.
unsigned bitOf(KeyValueStore::Notice notice) {
    return 1u << static_cast<unsigned>(notice);
}

std::string keyList(const StoreValues& values) {
    std::string keys;
    for (const auto& entry : values) keys += (keys.empty() ? "" : ", ") + entry.first;
    return keys;
}

}  // namespace

class KeyValueStore::Database {
  public:
    std::unique_ptr<StoreDatabase> sql;
    std::filesystem::path path;
    std::filesystem::path movedAside;
    /// The newest value of every key written but not yet on disk.
    StoreValues pending;
    int batchDepth = 0;
    int laterDepth = 0;  // how many of the open batches are Sync::Later
    /// Whether a pending value came from a write that must be synced.
    bool pendingNeedsSync = false;
    /// Set while writes wait (locked, refused): they are then retried at most once per
    /// kRetryIntervalMs instead of on every write.
    bool waiting = false;
    Clock::time_point lastTry{};
    unsigned told = 0;  // the notices already given for this file

    [[nodiscard]] const StoreValue* pendingValue(std::string_view key) const {
        const auto found = pending.find(key);
        return found == pending.end() ? nullptr : &found->second;
    }
    // Pending wins over the file, because the file still holds the older value until a flush
    // succeeds.
    [[nodiscard]] std::optional<StoreValue> read(std::string_view key) const {
        if (const StoreValue* value = pendingValue(key)) return *value;
        return sql->read(key);
    }
};

KeyValueStore& KeyValueStore::instance() {
    static KeyValueStore store;
    return store;
}

KeyValueStore::KeyValueStore() = default;

KeyValueStore::~KeyValueStore() {
    close();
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
    // The path copies SDL's string, so the buffer can be freed right after.
    std::filesystem::path folder(pref);
    SDL_free(pref);
    return folder / kFileName;
}

// Const because the getters need it, yet it may create the in-memory database on first use, hence
// the const_cast. After close() the next access lands here again and repeats the warning.
KeyValueStore::Database& KeyValueStore::db() const {
    if (!db_) {
        auto& self = const_cast<KeyValueStore&>(*this);
        self.db_ = std::make_unique<Database>();
        self.db_->sql = StoreDatabase::openInMemory();
        logWarning("store: used before a file was opened; values live in memory only");
    }
    return *db_;
}

bool KeyValueStore::open(const std::filesystem::path& file) {
    close();
    auto next = std::make_unique<Database>();
    // The Database must be in db_ before notify(), which records the notice in db().told; with db_
    // still empty, db() would create another in-memory store and mark that one.
    const auto inMemory = [&](Notice notice) {
        next->sql = StoreDatabase::openInMemory();
        db_ = std::move(next);
        notify(notice);
        return false;
    };
    if (file.empty()) {
        logError("store: no file named; this session's progress lives in memory only");
        return inMemory(Notice::MemoryOnly);
    }
    std::error_code ec;
    const std::string absolute = std::filesystem::absolute(file, ec).string();
    // A relative name is measured in its absolute form: 511 bytes pass, 512 do not.
    if (absolute.size() > kMaxPathBytes) {
        logError(
            "store: the save's path is too long for SQLite ({} bytes, at most {}): {}; choose a "
            "data folder with a shorter path (--data-dir). This session's progress lives in "
            "memory only",
            absolute.size(), kMaxPathBytes, absolute);
        return inMemory(Notice::MemoryOnly);
    }
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);

    StoreDatabase::OpenResult opened = StoreDatabase::open(file, kExitBusyTimeoutMs);
    if (!opened.database && opened.failure == StoreDatabase::Failure::BrokenFile) {
        std::string why;
        if (auto aside = moveBrokenFileAside(file, &why)) {
            logWarning("store: {} is unusable ({}); moved it to {} and started a fresh store",
                       file.string(), opened.error, aside->string());
            next->movedAside = *aside;
            opened = StoreDatabase::open(file, kExitBusyTimeoutMs);
        } else if (!why.empty()) {
            // Skipped when why is empty, which means there was no file to move; the general error
            // below then reports the failure alone.
            logError("store: {} is unusable ({}) and could not be moved aside ({})", file.string(),
                     opened.error, why);
        }
    }
    if (!opened.database) {
        logError("store: cannot use {} ({}); this session's progress lives in memory only",
                 file.string(), opened.error);
        return inMemory(Notice::MemoryOnly);
    }
    next->sql = std::move(opened.database);
    // Opening may wait 3000 ms for a lock; from here on a read or write during a frame waits only
    // 4 ms.
    next->sql->setBusyTimeout(kFrameBusyTimeoutMs);
    next->path = file;
    const bool readOnly = next->sql->readOnly();
    db_ = std::move(next);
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

// Open batches are cut short by zeroing their counts, and the values they collected are written
// with the rest. This last flush uses the long timeout and ignores the retry interval.
void KeyValueStore::close() {
    if (!db_) return;
    Database& d = *db_;
    d.batchDepth = 0;
    d.laterDepth = 0;
    if (!d.pending.empty() && !d.sql->readOnly()) {
        if (!flush(kExitBusyTimeoutMs)) {
            // flush() clears pending only on success, so the map still names what is lost.
            logError("store: {}: could not save before closing; lost: {}", d.path.string(),
                     keyList(d.pending));
        }
    }
    db_.reset();
}

const std::filesystem::path& KeyValueStore::path() const {
    return db().path;
}

const std::filesystem::path& KeyValueStore::movedAsidePath() const {
    return db().movedAside;
}

bool KeyValueStore::isReadOnly() const {
    return db().sql->readOnly();
}

// Falls back to the default in two cases: nothing was read for the key, or the stored value does
// not convert to an integer.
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

// Conversion to text has no failure case here, so the default is used only when nothing was read.
std::string KeyValueStore::getStringForKey(std::string_view key,
                                           std::string_view defaultValue) const {
    const std::optional<StoreValue> value = db().read(key);
    if (!value) return std::string(defaultValue);
    return storeValueAsString(*value);
}

bool KeyValueStore::setIntegerForKey(std::string_view key, std::int32_t value) {
    return write(key, StoreValue{StoreType::Integer, value, {}});
}

bool KeyValueStore::setBoolForKey(std::string_view key, bool value) {
    return write(key, StoreValue{StoreType::Boolean, value ? 1 : 0, {}});
}

bool KeyValueStore::setStringForKey(std::string_view key, std::string_view value) {
    return write(key, StoreValue{StoreType::String, 0, std::string(value)});
}

bool KeyValueStore::hasKey(std::string_view key) const {
    return db().read(key).has_value();
}

// Puts the value in pending, replacing an older one for the same key, then decides whether to
// flush. The sync flag is set unless all open batches are Later: depths 2 and 1 (a Now batch and a
// Later one) set it, 2 and 2 do not. It covers the whole next transaction, and only a successful
// flush clears it.
bool KeyValueStore::write(std::string_view key, const StoreValue& value) {
    Database& d = db();
    d.pending.insert_or_assign(std::string(key), value);
    // Inside Later batches only (every open batch is one) the write may wait for its sync.
    if (d.batchDepth == 0 || d.laterDepth < d.batchDepth) d.pendingNeedsSync = true;
    if (d.batchDepth > 0) return false;
    // While earlier writes wait, a new one joins them rather than paying another try at once.
    return d.waiting ? retryPendingWrites() : flush(kFrameBusyTimeoutMs);
}

KeyValueStore::Batch::Batch(KeyValueStore& store, Sync sync) : store_(store), sync_(sync) {
    store_.beginBatch(sync_);
}

// The result is dropped; values that could not be written stay pending for a later try.
KeyValueStore::Batch::~Batch() {
    (void)store_.endBatch(sync_);
}

void KeyValueStore::beginBatch(Sync sync) {
    Database& d = db();
    ++d.batchDepth;
    if (sync == Sync::Later) ++d.laterDepth;
}

// The guards keep both counts from going below 0 when close() reset them while a batch was open.
// An inner end returns false because its values still wait for the outermost one.
bool KeyValueStore::endBatch(Sync sync) {
    Database& d = db();
    if (sync == Sync::Later && d.laterDepth > 0) --d.laterDepth;
    if (d.batchDepth > 0 && --d.batchDepth > 0) return false;
    if (d.pending.empty()) return true;
    return d.waiting ? retryPendingWrites() : flush(kFrameBusyTimeoutMs);
}

// Looks at db_ directly, not through db(), so polling a store nobody has opened neither creates
// the in-memory database nor logs its warning.
bool KeyValueStore::retryPendingWrites() {
    if (!db_ || db_->pending.empty()) return true;
    Database& d = *db_;
    if (d.batchDepth > 0 || d.sql->readOnly()) return false;
    // After a try begun at 1000 ms, calls up to 1249 ms return here and one at 1250 ms goes on to
    // flush.
    if (Clock::now() - d.lastTry < std::chrono::milliseconds(kRetryIntervalMs)) return false;
    return flush(kFrameBusyTimeoutMs);
}

std::size_t KeyValueStore::pendingWrites() const {
    return db_ ? db_->pending.size() : 0;
}

// Writes all of pending in one transaction, so the map is cleared as a whole or kept as a whole.
// Batch depth is not checked here: the other callers test it first, and close() zeroes it.
bool KeyValueStore::flush(int busyTimeoutMs) {
    Database& d = db();
    if (d.pending.empty()) return true;
    if (d.sql->readOnly()) return false;  // said once at open; the values stay in memory
    d.lastTry = Clock::now();
    if (busyTimeoutMs != kFrameBusyTimeoutMs) d.sql->setBusyTimeout(busyTimeoutMs);
    std::string error;
    const StoreDatabase::WriteStatus status = d.sql->writeAll(
        d.pending,
        d.pendingNeedsSync ? StoreDatabase::Sync::OnCommit : StoreDatabase::Sync::OnCheckpoint,
        &error);
    // Restored before the result is looked at, so no return below leaves the long wait in force
    // for frame writes.
    if (busyTimeoutMs != kFrameBusyTimeoutMs) d.sql->setBusyTimeout(kFrameBusyTimeoutMs);
    const std::string where = d.path.empty() ? std::string("in-memory store") : d.path.string();
    if (status == StoreDatabase::WriteStatus::Written) {
        if (d.waiting) logInfo("store: {}: the delayed values are saved now", where);
        d.waiting = false;
        d.pending.clear();
        d.pendingNeedsSync = false;
        return true;
    }
    // Said once per spell of waiting; the values stay pending and are retried either way.
    if (!d.waiting && status == StoreDatabase::WriteStatus::Busy) {
        logWarning(
            "store: {} is locked by another program ({}); saving is delayed, the values are kept "
            "in memory and written when it lets go ({})",
            where, error, keyList(d.pending));
    } else if (!d.waiting) {
        logError("store: {}: writing failed ({}); the values are kept in memory and retried ({})",
                 where, error, keyList(d.pending));
    }
    // Set after the messages above, which test it to log once per spell. A later spell logs again,
    // whereas notify() raises the notice once per open file.
    d.waiting = true;
    notify(Notice::SavingDelayed);
    return false;
}

void KeyValueStore::setNoticeHandler(NoticeHandler handler) {
    noticeHandler_ = std::move(handler);
    if (!noticeHandler_) return;
    // Notices raised before anyone listened (at open, typically) are given now.
    for (Notice notice : {Notice::SavingDelayed, Notice::ReadOnly, Notice::MemoryOnly}) {
        if (undelivered_ & bitOf(notice)) noticeHandler_(notice);
    }
    undelivered_ = 0;
}

// The told bit is set before the handler runs, so the same notice raised again from inside the
// handler returns early.
void KeyValueStore::notify(Notice notice) {
    Database& d = db();
    if (d.told & bitOf(notice)) return;
    d.told |= bitOf(notice);
    if (noticeHandler_) {
        noticeHandler_(notice);
    } else {
        undelivered_ |= bitOf(notice);
    }
}

}  // namespace vmq
