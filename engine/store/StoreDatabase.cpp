#include "engine/store/StoreDatabase.h"

#include <sqlite3.h>

#include <fmt/format.h>

#include "engine/base/Log.h"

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
        std::string tables;
        rc = runPragma(raw, "SELECT count(*) FROM sqlite_schema WHERE name = 'kv'", &tables);
        if (rc != SQLITE_OK) return fail(rc, "cannot read the schema");
        if (tables != "0") {
            sqlite3_stmt* probe = nullptr;
            rc = sqlite3_prepare_v2(raw, "SELECT key, type, value FROM kv LIMIT 0", -1, &probe,
                                    nullptr);
            sqlite3_finalize(probe);
            if ((rc & 0xff) == SQLITE_ERROR) {
                result.failure = Failure::BrokenFile;
                result.error =
                    fmt::format("its kv table is not a store's ({})", sqlite3_errmsg(raw));
                return result;
            }
            if (rc != SQLITE_OK) return fail(rc, "cannot read the kv table");
        }
        std::string mode;
        rc = runPragma(raw, "PRAGMA journal_mode = WAL", &mode);
        if (rc != SQLITE_OK) return fail(rc, "cannot switch the journal to WAL");
        // Full sync: a commit is on disk before the write returns, not just consistent.
        rc = runPragma(raw, "PRAGMA synchronous = FULL", nullptr);
        if (rc != SQLITE_OK) return fail(rc, "cannot set synchronous mode");
    }
    rc = sqlite3_exec(raw, kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot create the kv table");
    rc = sqlite3_prepare_v3(raw, kSelect, -1, SQLITE_PREPARE_PERSISTENT, &db->select_, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_prepare_v3(raw, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &db->upsert_, nullptr);
    }
    if (rc != SQLITE_OK) return fail(rc, "cannot prepare the store's statements");
    result.database = std::move(db);
    return result;
}

std::unique_ptr<StoreDatabase> StoreDatabase::openInMemory() {
    return open({}, 0).database;
}

std::optional<StoreValue> StoreDatabase::read(std::string_view key) const {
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

bool StoreDatabase::write(std::string_view key, const StoreValue& value) {
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(value.type));
    if (value.type == StoreType::String) {
        sqlite3_bind_text(upsert_, 3, value.text.data(), static_cast<int>(value.text.size()),
                          SQLITE_STATIC);
    } else {
        sqlite3_bind_int64(upsert_, 3, value.number);
    }
    const int rc = sqlite3_step(upsert_);
    if (rc != SQLITE_DONE) {
        logError("store: {}: writing key \"{}\" failed, the value is not saved: {}", where(), key,
                 sqlite3_errmsg(db_));
    }
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    return rc == SQLITE_DONE;
}

}  // namespace vmq
