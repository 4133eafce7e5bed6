#pragma once
// Makes a store the game's current save store (currentSaveStore()) for as long as the guard
// lives; the game's own store is current again when it goes, whatever the test did.
//
//   MemorySaveStore store;
//   const kit::ScopedSaveStore current(store);   // declared after the store it names

#include "core/SaveStore.h"

namespace kit {

class ScopedSaveStore {
  public:
    explicit ScopedSaveStore(SaveStore& store) { setCurrentSaveStore(&store); }
    ~ScopedSaveStore() { setCurrentSaveStore(nullptr); }
    ScopedSaveStore(const ScopedSaveStore&) = delete;
    ScopedSaveStore& operator=(const ScopedSaveStore&) = delete;
};

}  // namespace kit
