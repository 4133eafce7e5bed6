#include "core/SaveStore.h"

#include <limits>

#include "core/EngineSaveStore.h"
#include "core/SavedRanges.h"
#include "engine/store/KeyValueStore.h"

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
    const int value = savedrange::add(key, getInteger(key, def), delta);
    setInteger(key, value);
    return value;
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
