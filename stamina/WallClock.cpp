/*
 * Reads the machine's local time and lets one replaceable pointer decide which clock
 * currentWallClock() returns.
 */
#include "stamina/WallClock.h"

#include <ctime>

namespace {

class SystemWallClock final : public WallClock {
  public:
    LocalTime now() const override {
        const std::time_t t = std::time(nullptr);
        std::tm tm{};
        localtime_r(&t, &tm);
        // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become year 2024, month 1.
        return LocalTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                         tm.tm_hour,        tm.tm_min,     tm.tm_sec};
    }
};

}  // namespace

WallClock& systemWallClock() {
    static SystemWallClock clock;
    return clock;
}

namespace {
WallClock* installedClock = nullptr;
}

WallClock& currentWallClock() {
    return installedClock ? *installedClock : systemWallClock();
}

void setCurrentWallClock(WallClock* clock) {
    installedClock = clock;
}
