/*
 * Keeps values in one map from key to a variant of int, bool or string. A setter replaces the
 * whole entry, its type included; a getter goes through find and falls back to the caller's
 * default. Additions, raises and batches run on the SaveStore base versions, built on these reads
 * and writes.
 */
#include "core/MemorySaveStore.h"

namespace {

// A key written with another type reads as never written, as the typed store accessors do.
template <class T, class Map>
const T* find(const Map& values, std::string_view key) {
    const auto it = values.find(key);
    if (it == values.end()) return nullptr;
    // get_if gives null on a type mismatch: after setBool(k, true), readInteger(k, 5) returns 5.
    return std::get_if<T>(&it->second);
}

}  // namespace

int MemorySaveStore::readInteger(std::string_view key, int def) const {
    const int* v = find<int>(values_, key);
    return v ? *v : def;
}

void MemorySaveStore::setInteger(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), value);
}

bool MemorySaveStore::getBool(std::string_view key, bool def) const {
    const bool* v = find<bool>(values_, key);
    return v ? *v : def;
}

void MemorySaveStore::setBool(std::string_view key, bool value) {
    values_.insert_or_assign(std::string(key), value);
}

std::string MemorySaveStore::getString(std::string_view key, std::string_view def) const {
    const std::string* v = find<std::string>(values_, key);
    return v ? *v : std::string(def);
}

void MemorySaveStore::setString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
}

bool MemorySaveStore::contains(std::string_view key) const {
    return values_.find(key) != values_.end();
}
