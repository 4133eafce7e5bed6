/*
 * Gives callers the store installed by setCurrentSaveStore, or else a wrapper around the engine's
 * store, built on first need.
 */
#include "app/SaveStore.h"

#include "app/EngineSaveStore.h"
#include "engine/store/KeyValueStore.h"

namespace {

SaveStore* installed = nullptr;

SaveStore& engineStore() {
    static EngineSaveStore store(vmq::KeyValueStore::instance());
    return store;
}

}  // namespace

SaveStore& currentSaveStore() {
    return installed ? *installed : engineStore();
}

void setCurrentSaveStore(SaveStore* store) {
    installed = store;
}
