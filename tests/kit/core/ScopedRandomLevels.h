#pragma once
// The draw of random levels (extreme mode, the title's tap) seeded for as long as the guard
// lives; seeded from the clock again when it goes, as the game seeds it at start-up.
//
//   const kit::ScopedRandomLevels draw(3);
//   const int first = SceneNavigator::randomLevel();   // the same on every run

#include <ctime>

#include "core/SceneNavigator.h"

namespace kit {

class ScopedRandomLevels {
  public:
    explicit ScopedRandomLevels(long seed) { SceneNavigator::seedRandomLevels(seed); }
    ~ScopedRandomLevels() {
        SceneNavigator::seedRandomLevels(static_cast<long>(std::time(nullptr)));
    }
    ScopedRandomLevels(const ScopedRandomLevels&) = delete;
    ScopedRandomLevels& operator=(const ScopedRandomLevels&) = delete;
};

}  // namespace kit
