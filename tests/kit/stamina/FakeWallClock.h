#pragma once
// Wall clocks for tests: one that shows the time the test sets and stands still otherwise, so
// "just now" cannot become a second ago in the middle of a check.
//
//   FakeWallClock wall;                  // 2026-05-10 12:00:00
//   StaminaClock clock(store, wall);
//   wall.advance(90);                    // a minute and a half later
//
//   ScopedWallClock wall;                // also what the game's screens read, for its life
//   wall.time = {2026, 5, 11, 0, 0, 10};

#include <chrono>

#include "stamina/WallClock.h"

namespace kit {

class FakeWallClock : public WallClock {
  public:
    /// The time now() answers; tests set it freely (it is not checked).
    LocalTime time{2026, 5, 10, 12, 0, 0};

    FakeWallClock() = default;
    explicit FakeWallClock(const LocalTime& at) : time(at) {}

    [[nodiscard]] LocalTime now() const override { return time; }

    /// Moves the time by `seconds` (negative goes back), across midnight, months and years as
    /// a calendar does. `time` must be a valid date.
    void advance(long long seconds) {
        using namespace std::chrono;
        const sys_days date{year{time.year} / month(static_cast<unsigned>(time.mon)) /
                            day(static_cast<unsigned>(time.day))};
        const sys_seconds moved =
            date + hours{time.hour} + minutes{time.min} + std::chrono::seconds{time.sec + seconds};
        const sys_days movedDate = floor<days>(moved);
        const year_month_day ymd{movedDate};
        const hh_mm_ss<std::chrono::seconds> clock{moved - movedDate};
        time = {static_cast<int>(ymd.year()),
                static_cast<int>(unsigned(ymd.month())),
                static_cast<int>(unsigned(ymd.day())),
                static_cast<int>(clock.hours().count()),
                static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count())};
    }
};

/// A FakeWallClock that is also the game's current wall clock (currentWallClock()) for as long
/// as it lives; the system clock is back when it goes, whatever the test did in between.
class ScopedWallClock final : public FakeWallClock {
  public:
    ScopedWallClock() { setCurrentWallClock(this); }
    explicit ScopedWallClock(const LocalTime& at) : FakeWallClock(at) { setCurrentWallClock(this); }
    ~ScopedWallClock() override { setCurrentWallClock(nullptr); }
    ScopedWallClock(const ScopedWallClock&) = delete;
    ScopedWallClock& operator=(const ScopedWallClock&) = delete;
};

}  // namespace kit
