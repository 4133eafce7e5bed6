#pragma once
// The level's random source seeded for as long as the guard lives (every level built meanwhile
// starts from `seed`); levels seed from the clock again when it goes, as in the game.
//
//   const kit::ScopedLevelSeed seed(1234);
//   GameFunc* g = start(7);   // random rings turn the same way on every run

#include <optional>

#include "level/GameFunc.h"

namespace kit {

class ScopedLevelSeed {
  public:
    explicit ScopedLevelSeed(long seed) { GameFunc::setRandomSeed(seed); }
    ~ScopedLevelSeed() { GameFunc::setRandomSeed(std::nullopt); }
    ScopedLevelSeed(const ScopedLevelSeed&) = delete;
    ScopedLevelSeed& operator=(const ScopedLevelSeed&) = delete;
};

}  // namespace kit
