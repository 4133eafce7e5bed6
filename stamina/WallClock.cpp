/*
 * Supplies local time through one replaceable clock pointer: while it is null, callers get the
 * system clock. An installed clock is borrowed, never deleted here.
 */
#include "stamina/WallClock.h"

#include <algorithm>
#include <climits>
#include <ctime>

LocalTime localTimeOf(const struct tm& tm) {
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become 2024 and 1.
    const long long year = std::clamp<long long>(tm.tm_year + 1900LL, INT_MIN, INT_MAX);
    return LocalTime{
        static_cast<int>(year), tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

namespace {

class SystemWallClock final : public WallClock {
  public:
    LocalTime now() const override {
        const std::time_t t = std::time(nullptr);
        std::tm tm{};
        localtime_r(&t, &tm);
        return localTimeOf(tm);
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
