#include "core/EngineSaveStore.h"

#include "engine/store/KeyValueStore.h"

// A write the store could not put on disk yet (locked by another program, refused) is logged by
// the store with its key and kept there in memory, so reads still see it; the game goes on.
// Additions and raised records go to the store as what they do, not as their result, so the
// store can make them again on whatever another running copy committed meanwhile.

int EngineSaveStore::readInteger(std::string_view key, int def) const {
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

void EngineSaveStore::addStored(std::string_view key, int delta, int def, int min, int max) {
    (void)store_.addToIntegerForKey(key, delta, def, min, max);
}

void EngineSaveStore::raiseInteger(std::string_view key, int value) {
    (void)store_.raiseIntegerForKey(key, value);
}

void EngineSaveStore::raiseBool(std::string_view key, bool value) {
    if (value) (void)store_.raiseBoolForKey(key, value);
}

void EngineSaveStore::raiseDigits(std::string_view key, std::string_view digits, char highest) {
    (void)store_.raiseDigitsForKey(key, digits, highest);
}

namespace {

vmq::KeyValueStore::Sync engineSync(SaveStore::Sync sync) {
    return sync == SaveStore::Sync::Later ? vmq::KeyValueStore::Sync::Later
                                          : vmq::KeyValueStore::Sync::Now;
}

}  // namespace

void EngineSaveStore::beginBatch(Sync sync) {
    store_.beginBatch(engineSync(sync));
}

void EngineSaveStore::endBatch(Sync sync) {
    (void)store_.endBatch(engineSync(sync));
}
