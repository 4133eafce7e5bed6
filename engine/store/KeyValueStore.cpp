#include "engine/store/KeyValueStore.h"

#include <SDL_error.h>
#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <system_error>

#include "engine/base/Log.h"
#include "engine/store/BrokenFileMover.h"
#include "engine/store/StoreDatabase.h"

namespace vmq {

class KeyValueStore::Database {
  public:
    std::unique_ptr<StoreDatabase> sql;
    std::filesystem::path path;
    std::filesystem::path movedAside;
};

KeyValueStore& KeyValueStore::instance() {
    static KeyValueStore store;
    return store;
}

KeyValueStore::KeyValueStore() = default;
KeyValueStore::~KeyValueStore() = default;

std::filesystem::path KeyValueStore::defaultPath(
    const std::optional<std::filesystem::path>& dataDir) {
    constexpr const char* kFileName = "store.sqlite3";
    if (dataDir && !dataDir->empty()) return *dataDir / kFileName;
    char* pref = SDL_GetPrefPath("quorventa", "vmqotl");
    if (!pref) {
        logWarning("store: the system names no user data folder ({}); using the working folder",
                   SDL_GetError());
        return kFileName;
    }
    std::filesystem::path folder(pref);
    SDL_free(pref);
    return folder / kFileName;
}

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
    if (file.empty()) {
        logError("store: no file named; this session's progress lives in memory only");
        next->sql = StoreDatabase::openInMemory();
        db_ = std::move(next);
        return false;
    }
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);

    StoreDatabase::OpenResult opened = StoreDatabase::open(file, kBusyTimeoutMs);
    if (!opened.database && opened.failure == StoreDatabase::Failure::BrokenFile) {
        std::string why;
        if (auto aside = moveBrokenFileAside(file, &why)) {
            logWarning("store: {} is unusable ({}); moved it to {} and started a fresh store",
                       file.string(), opened.error, aside->string());
            next->movedAside = *aside;
            opened = StoreDatabase::open(file, kBusyTimeoutMs);
        } else if (!why.empty()) {
            logError("store: {} is unusable ({}) and could not be moved aside ({})", file.string(),
                     opened.error, why);
        }
    }
    if (!opened.database) {
        logError("store: cannot use {} ({}); this session's progress lives in memory only",
                 file.string(), opened.error);
        next->sql = StoreDatabase::openInMemory();
        db_ = std::move(next);
        return false;
    }
    next->sql = std::move(opened.database);
    next->path = file;
    logInfo("store: {}", file.string());
    db_ = std::move(next);
    return true;
}

void KeyValueStore::close() {
    db_.reset();
}

const std::filesystem::path& KeyValueStore::path() const {
    return db().path;
}

const std::filesystem::path& KeyValueStore::movedAsidePath() const {
    return db().movedAside;
}

std::int32_t KeyValueStore::getIntegerForKey(std::string_view key,
                                             std::int32_t defaultValue) const {
    const std::optional<StoreValue> value = db().sql->read(key);
    if (!value) return defaultValue;
    return storeValueAsInteger(*value).value_or(defaultValue);
}

bool KeyValueStore::getBoolForKey(std::string_view key, bool defaultValue) const {
    const std::optional<StoreValue> value = db().sql->read(key);
    if (!value) return defaultValue;
    return storeValueAsBool(*value).value_or(defaultValue);
}

std::string KeyValueStore::getStringForKey(std::string_view key,
                                           std::string_view defaultValue) const {
    const std::optional<StoreValue> value = db().sql->read(key);
    if (!value) return std::string(defaultValue);
    return storeValueAsString(*value);
}

bool KeyValueStore::setIntegerForKey(std::string_view key, std::int32_t value) {
    return db().sql->write(key, StoreValue{StoreType::Integer, value, {}});
}

bool KeyValueStore::setBoolForKey(std::string_view key, bool value) {
    return db().sql->write(key, StoreValue{StoreType::Boolean, value ? 1 : 0, {}});
}

bool KeyValueStore::setStringForKey(std::string_view key, std::string_view value) {
    return db().sql->write(key, StoreValue{StoreType::String, 0, std::string(value)});
}

bool KeyValueStore::hasKey(std::string_view key) const {
    return db().sql->read(key).has_value();
}

}  // namespace vmq
