#include "engine/store/StoreDatabase.h"

#include <sqlite3.h>

#include <stdlib.h>

#include <cerrno>
#include <cstdint>
#include <random>

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/store/StoreDurability.h"
#include "engine/store/StoreJournal.h"

namespace vmq {

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " value NOT NULL"
    ") WITHOUT ROWID";
constexpr const char* kSelect = "SELECT type, value FROM kv WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO kv (key, type, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";

// The one place the journal mode is chosen. WAL lets two running copies share the file; a
// platform without shared memory for the -shm file builds with another mode (for example
// -DVMQ_STORE_JOURNAL_MODE=\"DELETE\"), which keeps every other rule here.
#ifdef VMQ_STORE_JOURNAL_MODE
constexpr const char* kJournalMode = VMQ_STORE_JOURNAL_MODE;
#else
constexpr const char* kJournalMode = "WAL";
#endif

bool isBusyCode(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Codes that say what the file holds is no store (as opposed to: the file could not be read).
bool isNotASaveCode(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Runs a statement that returns at most one text row (a pragma); the row's text goes to `row`.
int runPragma(sqlite3* db, const char* sql, std::string* row) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        if (row) {
            const auto* text = sqlite3_column_text(stmt, 0);
            *row = text ? reinterpret_cast<const char*>(text) : "";
        }
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

// Whether the file is ours: our `kv` table and nothing else, or nothing at all yet (a new file).
// `problem` says what is wrong when it is not; `hasTable` whether kv is there. SQLite names are
// case-insensitive, so "KV" is kv. Column types are compared too: a `kv` whose key is an integer
// would refuse every write of ours.
int checkLayout(sqlite3* db, bool* hasTable, std::string* problem) {
    *hasTable = false;
    sqlite3_stmt* objects = nullptr;
    int rc = sqlite3_prepare_v2(
        db, "SELECT type, name FROM sqlite_schema WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'", -1,
        &objects, nullptr);
    if (rc != SQLITE_OK) return rc;
    std::string kvKind;
    std::string others;
    while ((rc = sqlite3_step(objects)) == SQLITE_ROW) {
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(objects, 0));
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(objects, 1));
        const std::string n = name ? name : "";
        if (sqlite3_stricmp(n.c_str(), "kv") == 0) {
            kvKind = type ? type : "";
        } else {
            others += (others.empty() ? "" : ", ") + n;
        }
    }
    sqlite3_finalize(objects);
    if (rc != SQLITE_DONE) return rc;
    if (!kvKind.empty() && kvKind != "table") {
        *problem = fmt::format("its kv is a {}, not the store's table", kvKind);
        return SQLITE_OK;
    }
    if (!others.empty()) {
        *problem =
            kvKind.empty()
                ? fmt::format("it is another program's database (it holds {}, no kv table)", others)
                : fmt::format("it holds more than the store's kv table ({})", others);
        return SQLITE_OK;
    }
    if (kvKind.empty()) return SQLITE_OK;  // a new, empty database: ours to fill

    sqlite3_stmt* info = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT name, type, pk FROM pragma_table_info('kv') ORDER BY cid",
                            -1, &info, nullptr);
    if (rc != SQLITE_OK) return rc;
    struct Column {
        const char* name;
        const char* type;
        bool key;
    };
    constexpr Column kColumns[] = {
        {"key", "TEXT", true}, {"type", "INTEGER", false}, {"value", "", false}};
    std::string found;
    bool matches = true;
    int column = 0;
    while ((rc = sqlite3_step(info)) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info, 0));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
        const std::string n = name ? name : "";
        const std::string t = type ? type : "";
        found += fmt::format("{}{}{}{}", found.empty() ? "" : ", ", n, t.empty() ? "" : " ", t);
        const bool isKey = sqlite3_column_int(info, 2) != 0;
        matches = matches && column < 3 && n == kColumns[column].name &&
                  sqlite3_stricmp(t.c_str(), kColumns[column].type) == 0 &&
                  isKey == kColumns[column].key;
        ++column;
    }
    sqlite3_finalize(info);
    if (rc != SQLITE_DONE) return rc;
    if (!matches || column != 3) {
        *problem = fmt::format(
            "its kv table is not a store's (columns {}; expected key TEXT as the primary key, "
            "type INTEGER, value)",
            found);
        return SQLITE_OK;
    }
    *hasTable = true;
    return SQLITE_OK;
}

bool canReadSchema(sqlite3* db) {
    std::string count;
    return runPragma(db, "SELECT count(*) FROM sqlite_schema", &count) == SQLITE_OK;
}

// `file` as an SQLite URI opened immutable (no locks, no -shm), its path percent-encoded.
std::string immutableUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (const char ch : std::filesystem::absolute(file).string()) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
            uri += fmt::format("%{:02X}", c);
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?immutable=1";
}

// `file` and its -wal copied into a new private folder (filled in `folder`), where the journal
// can be replayed; "" when there is no journal to replay or the copy fails.
std::filesystem::path copyWithJournal(const std::filesystem::path& file,
                                      std::filesystem::path* folder) {
    std::error_code ec;
    const std::filesystem::path wal(file.string() + "-wal");
    if (std::filesystem::file_size(wal, ec) == 0 || ec) return {};
    std::string name = (std::filesystem::temp_directory_path(ec) / "vmq-save-XXXXXX").string();
    if (ec || !mkdtemp(name.data())) return {};
    *folder = name;
    const std::filesystem::path copy = *folder / "store.sqlite3";
    std::filesystem::copy_file(file, copy, ec);
    if (!ec) std::filesystem::copy_file(wal, copy.string() + "-wal", ec);
    return ec ? std::filesystem::path{} : copy;
}

}  // namespace

StoreDatabase::StoreDatabase(sqlite3* db, std::filesystem::path file)
    : db_(db), file_(std::move(file)) {}

StoreDatabase::~StoreDatabase() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_close_v2(db_);
    if (!scratch_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(scratch_, ec);
    }
}

std::string StoreDatabase::where() const {
    return file_.empty() ? std::string("in-memory store") : file_.string();
}

namespace {

bool fileIsThere(const std::filesystem::path& file) {
    std::error_code ec;  // a link loop or a folder we may not search: not there for us
    return std::filesystem::exists(std::filesystem::status(file, ec));
}

// Whether a failed open for writing means the file may only be read (as opposed to: it could
// not be reached at all just now).
bool isReadOnlyFailure(sqlite3* db, int code) {
    const int primary = code & 0xff;
    if (primary == SQLITE_READONLY || primary == SQLITE_PERM || primary == SQLITE_AUTH) return true;
    const int err = db ? sqlite3_system_errno(db) : 0;
    return err == EACCES || err == EPERM || err == EROFS;
}

}  // namespace

StoreDatabase::OpenResult StoreDatabase::open(const std::filesystem::path& file,
                                              int busyTimeoutMs) {
    OpenResult result;
    const bool inMemory = file.empty();
    sqlite3* raw = nullptr;
    std::filesystem::path scratch;  // a private copy's folder, when one is read
    int rc =
        sqlite3_open_v2(inMemory ? ":memory:" : file.c_str(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    bool readOnly = rc == SQLITE_OK && !inMemory && sqlite3_db_readonly(raw, "main") == 1;
    if (rc == SQLITE_OK && !inMemory && !readOnly) {
        // Only a file that can be read at all is checked further: a -wal or -shm that cannot
        // be opened shows here, as the first read of the schema.
        sqlite3_busy_timeout(raw, busyTimeoutMs);
        rc = runPragma(raw, "SELECT count(*) FROM sqlite_schema", nullptr);
        if (rc != SQLITE_OK && !isNotASaveCode(rc) && isReadOnlyFailure(raw, rc)) readOnly = true;
    }
    if (readOnly ||
        (rc != SQLITE_OK && !inMemory && isReadOnlyFailure(raw, rc) && fileIsThere(file))) {
        // A file we may read but not write (its permissions, a read-only folder or disk).
        sqlite3_close_v2(raw);
        raw = nullptr;
        readOnly = true;
        rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                             nullptr);
        if (rc == SQLITE_OK && !canReadSchema(raw)) {
            // A WAL file whose -shm cannot be made (a read-only folder). With a journal left
            // behind (a game that stopped without closing) the progress is in the journal: read
            // a private copy of both, where the journal can be replayed. Without one, read the
            // file as it stands on disk. Nothing of ours writes it meanwhile (we cannot).
            sqlite3_close_v2(raw);
            raw = nullptr;
            const std::filesystem::path copy = copyWithJournal(file, &scratch);
            if (!copy.empty()) {
                rc = sqlite3_open_v2(copy.c_str(), &raw,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
            } else {
                rc = sqlite3_open_v2(immutableUri(file).c_str(), &raw,
                                     SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI,
                                     nullptr);
            }
        }
    }
    std::unique_ptr<StoreDatabase> db(new StoreDatabase(raw, file));
    db->scratch_ = scratch;
    const auto fail = [&](int code, std::string what) {
        result.failure = isNotASaveCode(code) ? Failure::NotASave : Failure::Unreachable;
        result.error =
            fmt::format("{} ({})", what, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code));
        return std::move(result);
    };
    if (rc != SQLITE_OK) return fail(rc, "cannot open the database");
    sqlite3_busy_timeout(raw, busyTimeoutMs);
    sqlite3_extended_result_codes(raw, 1);
    db->readOnly_ = !inMemory && (readOnly || sqlite3_db_readonly(raw, "main") == 1);

    bool hasTable = false;
    if (!inMemory) {
        // Check before changing anything, so a file that is not ours is moved aside untouched.
        std::string check;
        rc = runPragma(raw, "PRAGMA integrity_check", &check);
        if (rc != SQLITE_OK) return fail(rc, "integrity check could not run");
        if (check != "ok") {
            result.failure = Failure::NotASave;
            result.error = fmt::format("integrity check failed: {}", check);
            return result;
        }
        std::string problem;
        rc = checkLayout(raw, &hasTable, &problem);
        if (rc != SQLITE_OK) return fail(rc, "cannot read the schema");
        if (!problem.empty()) {
            result.failure = Failure::NotASave;
            result.error = std::move(problem);
            return result;
        }
        if (!db->readOnly_) {
            std::string mode;
            rc = runPragma(raw, fmt::format("PRAGMA journal_mode = {}", kJournalMode).c_str(),
                           &mode);
            if (rc != SQLITE_OK) {
                return fail(rc, fmt::format("cannot switch the journal to {}", kJournalMode));
            }
            // Full sync: a commit is on disk before the write returns, not just consistent.
            rc = runPragma(raw, "PRAGMA synchronous = FULL", nullptr);
            if (rc != SQLITE_OK) return fail(rc, "cannot set synchronous mode");
        }
    }
    if (!db->readOnly_) {
        rc = sqlite3_exec(raw, kCreateTable, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "cannot create the kv table");
        hasTable = true;
        if (!inMemory) {
            rc = db->stampIdentity();
            if (rc != SQLITE_OK) return fail(rc, "cannot write the store's identity");
        }
    }
    if (hasTable) {
        rc = sqlite3_prepare_v3(raw, kSelect, -1, SQLITE_PREPARE_PERSISTENT, &db->select_, nullptr);
        if (rc == SQLITE_OK && !db->readOnly_) {
            rc = sqlite3_prepare_v3(raw, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &db->upsert_,
                                    nullptr);
        }
        if (rc != SQLITE_OK) return fail(rc, "cannot prepare the store's statements");
    }
    result.database = std::move(db);
    return result;
}

std::unique_ptr<StoreDatabase> StoreDatabase::openInMemory() {
    return open({}, 0).database;
}

std::unique_ptr<StoreDatabase> StoreDatabase::openSnapshot(const std::filesystem::path& file) {
    if (file.empty() || !fileIsThere(file)) return nullptr;
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(immutableUri(file).c_str(), &raw,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI, nullptr);
    std::unique_ptr<StoreDatabase> db(new StoreDatabase(raw, file));
    if (rc != SQLITE_OK) return nullptr;
    db->readOnly_ = true;
    bool hasTable = false;
    std::string problem;
    rc = checkLayout(raw, &hasTable, &problem);
    if (rc != SQLITE_OK || !problem.empty() || !hasTable) return nullptr;
    rc = sqlite3_prepare_v3(raw, kSelect, -1, SQLITE_PREPARE_PERSISTENT, &db->select_, nullptr);
    if (rc != SQLITE_OK) return nullptr;
    return db;
}

std::optional<StoreValue> StoreDatabase::readInTransaction(std::string_view key, int* code) const {
    *code = SQLITE_OK;
    if (!select_) return std::nullopt;  // a read-only file without our table: nothing saved
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    std::optional<StoreValue> value;
    const int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) {
        StoreValue found;
        const int type = sqlite3_column_int(select_, 0);
        const bool isText = sqlite3_column_type(select_, 1) == SQLITE_TEXT;
        if (type == static_cast<int>(StoreType::Integer) ||
            type == static_cast<int>(StoreType::Boolean)) {
            found.type = static_cast<StoreType>(type);
            found.number = sqlite3_column_int64(select_, 1);
        } else if (type == static_cast<int>(StoreType::String) || isText) {
            found.type = StoreType::String;
            const auto* text = sqlite3_column_text(select_, 1);
            found.text.assign(text ? reinterpret_cast<const char*>(text) : "",
                              static_cast<std::size_t>(sqlite3_column_bytes(select_, 1)));
        } else {
            found.type = StoreType::Integer;
            found.number = sqlite3_column_int64(select_, 1);
        }
        value = std::move(found);
    } else if (rc != SQLITE_DONE) {
        *code = rc;
    }
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return value;
}

std::optional<StoreValue> StoreDatabase::read(std::string_view key) const {
    int rc = SQLITE_OK;
    std::optional<StoreValue> value = readInTransaction(key, &rc);
    if (rc != SQLITE_OK) {
        logError("store: {}: reading key \"{}\" failed: {}", where(), key, sqlite3_errmsg(db_));
    }
    return value;
}

void StoreDatabase::setBusyTimeout(int milliseconds) {
    sqlite3_busy_timeout(db_, milliseconds);
}

int StoreDatabase::stampIdentity() {
    std::string appId;
    std::string identity;
    int rc = runPragma(db_, "PRAGMA application_id", &appId);
    if (rc == SQLITE_OK) rc = runPragma(db_, "PRAGMA user_version", &identity);
    if (rc != SQLITE_OK) return rc;
    const std::uint32_t app = static_cast<std::uint32_t>(std::stoll(appId.empty() ? "0" : appId));
    identity_ = static_cast<std::uint32_t>(std::stoll(identity.empty() ? "0" : identity));
    // Another program's id is left as it is (its file then has no identity of ours).
    if (app != 0 && app != kStoreApplicationId) {
        identity_ = 0;
        return SQLITE_OK;
    }
    if (app == kStoreApplicationId && identity_ != 0) return SQLITE_OK;
    std::random_device random;
    std::uint32_t chosen = 0;
    while (chosen == 0) chosen = random() & 0x7fffffffu;
    const std::string sql =
        fmt::format("BEGIN IMMEDIATE; PRAGMA application_id = {}; PRAGMA user_version = {}; COMMIT",
                    static_cast<std::int32_t>(kStoreApplicationId), chosen);
    rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        identity_ = 0;
        return rc;
    }
    identity_ = chosen;
    return SQLITE_OK;
}

StoreDatabase::WriteStatus StoreDatabase::rollBack(int code, std::string* error) {
    if (error) *error = sqlite3_errmsg(db_);
    const int err = sqlite3_system_errno(db_);
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (isBusyCode(code)) return WriteStatus::Busy;
    if ((code & 0xff) == SQLITE_FULL || err == ENOSPC || err == EDQUOT) {
        return WriteStatus::DiskFull;
    }
    return WriteStatus::Failed;
}

bool StoreDatabase::upsert(std::string_view key, const StoreValue& value, int* code) {
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(value.type));
    if (value.type == StoreType::String) {
        sqlite3_bind_text(upsert_, 3, value.text.data(), static_cast<int>(value.text.size()),
                          SQLITE_STATIC);
    } else {
        sqlite3_bind_int64(upsert_, 3, value.number);
    }
    *code = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    return *code == SQLITE_DONE;
}

StoreDatabase::WriteStatus StoreDatabase::writeAll(const PendingChanges& changes, Sync sync,
                                                   std::string* error) {
    if (changes.empty()) return WriteStatus::Written;
    if (readOnly_ || !upsert_) {
        if (error) *error = fmt::format("{} is read-only", where());
        return WriteStatus::Failed;
    }
    // NORMAL in WAL: the commit is in the WAL file (so in the OS's cache) at once, and synced
    // at the next FULL commit or checkpoint. The setting is per connection: FULL comes back
    // whatever happens below.
    const bool relaxed = sync == Sync::OnCheckpoint;
    if (relaxed) sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    struct RestoreFull {
        sqlite3* db;
        bool active;
        ~RestoreFull() {
            if (active) sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
        }
    } restore{db_, relaxed};
    // IMMEDIATE takes the write lock up front, so a busy store fails here, before any work, and
    // what is read below cannot change before the commit.
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rollBack(rc, error);
    if (identity_ != 0) {
        // Rewrites the header page, so every transaction's journal names this file (see
        // StoreJournal.h).
        rc = sqlite3_exec(db_, fmt::format("PRAGMA user_version = {}", identity_).c_str(), nullptr,
                          nullptr, nullptr);
        if (rc != SQLITE_OK) return rollBack(rc, error);
    }
    for (const auto& [key, keyChanges] : changes) {
        std::optional<StoreValue> stored;
        const bool isSet = keyChanges.size() == 1 && keyChanges[0].kind == StoreChange::Kind::Set;
        if (!isSet) {
            stored = readInTransaction(key, &rc);
            if (rc != SQLITE_OK) {
                const WriteStatus status = rollBack(rc, error);
                if (error) *error = fmt::format("key \"{}\": {}", key, *error);
                return status;
            }
        }
        const std::optional<StoreValue> value = applyStoreChanges(std::move(stored), keyChanges);
        if (!value) continue;
        if (!upsert(key, *value, &rc)) {
            const WriteStatus status = rollBack(rc, error);
            if (error) *error = fmt::format("key \"{}\": {}", key, *error);
            return status;
        }
    }
    rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rollBack(rc, error);
    if (!file_.empty()) storeDurability::committed();
    return WriteStatus::Written;
}

}  // namespace vmq
