#include "app/SaveStore.h"

#include "app/MemorySaveStore.h"

namespace {

SaveStore* installed = nullptr;

// Until the game is wired to the engine's persistent store, progress lives for the run only.
SaveStore& defaultStore() {
    static MemorySaveStore store;
    return store;
}

}  // namespace

SaveStore& currentSaveStore() { return installed ? *installed : defaultStore(); }

void setCurrentSaveStore(SaveStore* store) { installed = store; }
