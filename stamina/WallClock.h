#pragma once
// Local wall-clock time as the stamina clock reads it. The game uses systemWallClock(); tests
// hand the clock a WallClock of their own whose time they set.

/// A broken-down local time.
struct LocalTime {
    int year = 0;  ///< four-digit calendar year
    int mon = 0;   ///< 1..12
    int day = 0;   ///< 1..31
    int hour = 0;  ///< 0..23
    int min = 0;   ///< 0..59
    int sec = 0;   ///< 0..59 (60 on a leap second)
};

class WallClock {
  public:
    virtual ~WallClock() = default;
    /// The current local time.
    [[nodiscard]] virtual LocalTime now() const = 0;
};

struct tm;

/// `tm` as a LocalTime. The year is counted in 64 bits and kept within an int: a clock set near
/// the end of time (tm_year close to 2^31) gives the largest year rather than overflowing.
[[nodiscard]] LocalTime localTimeOf(const struct tm& tm);

/// The machine's local time (time + localtime). Lives for the whole run.
[[nodiscard]] WallClock& systemWallClock();

/// The clock the game's screens read: systemWallClock() unless a test installed its own.
[[nodiscard]] WallClock& currentWallClock();

/// Makes `clock` the current one (it must outlive its use); nullptr restores the system clock.
void setCurrentWallClock(WallClock* clock);
