#include "app/EngineSaveStore.h"

#include "engine/store/KeyValueStore.h"

// A refused write is already logged by the store with its key; the game goes on with the value
// it holds in memory, as it would have with no store at all.

int EngineSaveStore::getInteger(std::string_view key, int def) const {
    return store_.getIntegerForKey(key, def);
}

void EngineSaveStore::setInteger(std::string_view key, int value) {
    (void)store_.setIntegerForKey(key, value);
}

bool EngineSaveStore::getBool(std::string_view key, bool def) const {
    return store_.getBoolForKey(key, def);
}

void EngineSaveStore::setBool(std::string_view key, bool value) {
    (void)store_.setBoolForKey(key, value);
}

std::string EngineSaveStore::getString(std::string_view key, std::string_view def) const {
    return store_.getStringForKey(key, def);
}

void EngineSaveStore::setString(std::string_view key, std::string_view value) {
    (void)store_.setStringForKey(key, value);
}
