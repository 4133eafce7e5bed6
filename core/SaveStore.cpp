#include "core/SaveStore.h"

#include <limits>

#include "core/EngineSaveStore.h"
#include "core/SavedRanges.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreChange.h"

namespace {

SaveStore* installed = nullptr;

SaveStore& engineStore() {
    static EngineSaveStore store(vmq::KeyValueStore::instance());
    return store;
}

}  // namespace

int SaveStore::getInteger(std::string_view key, int def) const {
    // A stored value equal to the caller's default cannot be told from a missing key; the
    // default is the caller's own choice (some pass a sentinel) and goes back unchanged.
    const int value = readInteger(key, def);
    return value == def ? value : savedrange::clamped(key, value, warnedKeys_);
}

int SaveStore::addInteger(std::string_view key, int delta, int def) {
    const savedrange::Range range = savedrange::of(key);
    addStored(key, delta, def, range.min, range.max);
    return getInteger(key, def);
}

void SaveStore::addStored(std::string_view key, int delta, int def, int /*min*/, int /*max*/) {
    setInteger(key, savedrange::add(key, getInteger(key, def), delta));
}

void SaveStore::raiseInteger(std::string_view key, int value) {
    if (readInteger(key, std::numeric_limits<int>::min()) < value) setInteger(key, value);
}

void SaveStore::raiseBool(std::string_view key, bool value) {
    if (value) setBool(key, true);
}

void SaveStore::raiseDigits(std::string_view key, std::string_view digits, char highest) {
    setString(key, vmq::raisedDigits(getString(key, ""), digits, highest));
}

bool SaveStore::holdsInteger(std::string_view key, int value) const {
    // A default other than `value`, so a key never written never holds it.
    const int absent =
        value == std::numeric_limits<int>::min() ? 0 : std::numeric_limits<int>::min();
    return readInteger(key, absent) == value;
}

SaveStore& currentSaveStore() {
    return installed ? *installed : engineStore();
}

void setCurrentSaveStore(SaveStore* store) {
    installed = store;
}
