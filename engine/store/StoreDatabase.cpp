#include "engine/store/StoreDatabase.h"

#include <sqlite3.h>

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/store/StoreDurability.h"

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

bool isBrokenFileCode(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_CANTOPEN;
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

// Whether the file has our `kv` table and, when it has something named kv, what is wrong with it
// (`problem` stays empty when it is our table). SQLite names are case-insensitive, so "KV" is kv.
int checkLayout(sqlite3* db, bool* hasTable, std::string* problem) {
    *hasTable = false;
    std::string kind;
    int rc = runPragma(db, "SELECT type FROM sqlite_schema WHERE lower(name) = 'kv'", &kind);
    if (rc != SQLITE_OK || kind.empty()) return rc;
    if (kind != "table") {
        *problem = fmt::format("its kv is a {}, not the store's table", kind);
        return SQLITE_OK;
    }
    sqlite3_stmt* info = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('kv') ORDER BY cid", -1,
                            &info, nullptr);
    if (rc != SQLITE_OK) return rc;
    constexpr const char* kColumns[] = {"key", "type", "value"};
    std::string found;
    bool matches = true;
    int column = 0;
    while ((rc = sqlite3_step(info)) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info, 0));
        const std::string text = name ? name : "";
        found += (found.empty() ? "" : ", ") + text;
        const bool isKey = sqlite3_column_int(info, 1) != 0;
        matches = matches && column < 3 && text == kColumns[column] && isKey == (column == 0);
        ++column;
    }
    sqlite3_finalize(info);
    if (rc != SQLITE_DONE) return rc;
    if (!matches || column != 3) {
        *problem = fmt::format(
            "its kv table is not a store's (columns {}; expected key as the primary key, type, "
            "value)",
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
    for (const unsigned char c : std::filesystem::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
            uri += fmt::format("%{:02X}", c);
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?immutable=1";
}

}  // namespace

StoreDatabase::StoreDatabase(sqlite3* db, std::filesystem::path file)
    : db_(db), file_(std::move(file)) {}

StoreDatabase::~StoreDatabase() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_close_v2(db_);
}

std::string StoreDatabase::where() const {
    return file_.empty() ? std::string("in-memory store") : file_.string();
}

StoreDatabase::OpenResult StoreDatabase::open(const std::filesystem::path& file,
                                              int busyTimeoutMs) {
    OpenResult result;
    const bool inMemory = file.empty();
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(inMemory ? ":memory:" : file.c_str(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    const bool cannotWrite = rc == SQLITE_OK && !inMemory && sqlite3_db_readonly(raw, "main") == 1;
    if ((rc != SQLITE_OK || cannotWrite) && !inMemory && std::filesystem::exists(file)) {
        // A file we may read but not write (or in a folder we cannot write): read-only.
        sqlite3_close_v2(raw);
        raw = nullptr;
        rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                             nullptr);
        if (rc == SQLITE_OK && !canReadSchema(raw)) {
            // A WAL file whose -shm cannot be made: read as it stands on disk. Nothing of ours
            // writes it meanwhile (we cannot), and a copy that can has nothing to hand us.
            sqlite3_close_v2(raw);
            raw = nullptr;
            rc = sqlite3_open_v2(immutableUri(file).c_str(), &raw,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI,
                                 nullptr);
        }
    }
    std::unique_ptr<StoreDatabase> db(new StoreDatabase(raw, file));
    const auto fail = [&](int code, std::string what) {
        result.failure = isBrokenFileCode(code) ? Failure::BrokenFile : Failure::Other;
        result.error =
            fmt::format("{} ({})", what, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code));
        return std::move(result);
    };
    if (rc != SQLITE_OK) return fail(rc, "cannot open the database");
    sqlite3_busy_timeout(raw, busyTimeoutMs);
    sqlite3_extended_result_codes(raw, 1);
    db->readOnly_ = !inMemory && sqlite3_db_readonly(raw, "main") == 1;

    bool hasTable = false;
    if (!inMemory) {
        // Check before changing anything, so a file that is not ours is moved aside untouched.
        std::string check;
        rc = runPragma(raw, "PRAGMA integrity_check", &check);
        if (rc != SQLITE_OK) return fail(rc, "integrity check could not run");
        if (check != "ok") {
            result.failure = Failure::BrokenFile;
            result.error = fmt::format("integrity check failed: {}", check);
            return result;
        }
        std::string problem;
        rc = checkLayout(raw, &hasTable, &problem);
        if (rc != SQLITE_OK) return fail(rc, "cannot read the schema");
        if (!problem.empty()) {
            result.failure = Failure::BrokenFile;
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

std::optional<StoreValue> StoreDatabase::read(std::string_view key) const {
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
        logError("store: {}: reading key \"{}\" failed: {}", where(), key, sqlite3_errmsg(db_));
    }
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return value;
}

void StoreDatabase::setBusyTimeout(int milliseconds) {
    sqlite3_busy_timeout(db_, milliseconds);
}

StoreDatabase::WriteStatus StoreDatabase::rollBack(int code, std::string* error) {
    if (error) *error = sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return isBusyCode(code) ? WriteStatus::Busy : WriteStatus::Failed;
}

StoreDatabase::WriteStatus StoreDatabase::writeAll(const StoreValues& values, Sync sync,
                                                   std::string* error) {
    if (values.empty()) return WriteStatus::Written;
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
    // IMMEDIATE takes the write lock up front, so a busy store fails here, before any work.
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rollBack(rc, error);
    for (const auto& [key, value] : values) {
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, static_cast<int>(value.type));
        if (value.type == StoreType::String) {
            sqlite3_bind_text(upsert_, 3, value.text.data(), static_cast<int>(value.text.size()),
                              SQLITE_STATIC);
        } else {
            sqlite3_bind_int64(upsert_, 3, value.number);
        }
        rc = sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
        if (rc != SQLITE_DONE) {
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
