#pragma once
// The stamina clock's save written by hand, as a running clock leaves it, so a screen under test
// opens on a clock the test chose without playing up to it.
//
//   kit::storeRunningClock(store, wall.now(), 2, 30);   // 2:30 to the next heart, saved now

#include "core/SaveStore.h"
#include "core/SavedKeys.h"
#include "stamina/WallClock.h"

namespace kit {

/// Stores `countmin`:`countsec` remaining until the next heart, saved at the moment `at`.
inline void storeRunningClock(SaveStore& store, const LocalTime& at, int countmin, int countsec) {
    store.setInteger(savedkey::kCountMin, countmin);
    store.setInteger(savedkey::kCountSec, countsec);
    store.setInteger(savedkey::kYear, at.year);
    store.setInteger(savedkey::kMon, at.mon);
    store.setInteger(savedkey::kDay, at.day);
    store.setInteger(savedkey::kHour, at.hour);
    store.setInteger(savedkey::kMin, at.min);
    store.setInteger(savedkey::kSec, at.sec);
}

}  // namespace kit
