// The tests' wall clock moves as a calendar does, so a test that waits across midnight, a
// month's end or a leap day sees the date the stamina clock will see.

#include "tests/kit/stamina/FakeWallClock.h"

#include <gtest/gtest.h>

namespace {

bool operator==(const LocalTime& a, const LocalTime& b) {
    return a.year == b.year && a.mon == b.mon && a.day == b.day && a.hour == b.hour &&
           a.min == b.min && a.sec == b.sec;
}

}  // namespace

TEST(FakeWallClock, AdvancesAcrossMidnightMonthsLeapDaysAndYears) {
    const struct {
        LocalTime from;
        long long seconds;
        LocalTime to;
    } cases[] = {
        {{2026, 5, 10, 12, 0, 0}, 90, {2026, 5, 10, 12, 1, 30}},
        {{2026, 5, 10, 23, 59, 30}, 40, {2026, 5, 11, 0, 0, 10}},
        {{2026, 12, 31, 23, 59, 59}, 1, {2027, 1, 1, 0, 0, 0}},
        {{2024, 2, 28, 23, 30, 0}, 3600, {2024, 2, 29, 0, 30, 0}},
        {{2026, 3, 1, 0, 0, 5}, -10, {2026, 2, 28, 23, 59, 55}},
        {{2026, 5, 10, 12, 0, 0}, 86400LL * 365, {2027, 5, 10, 12, 0, 0}},
    };
    for (const auto& c : cases) {
        kit::FakeWallClock wall(c.from);
        wall.advance(c.seconds);
        const LocalTime t = wall.now();
        EXPECT_TRUE(t == c.to) << c.from.year << "-" << c.from.mon << "-" << c.from.day << " + "
                               << c.seconds << " s gave " << t.year << "-" << t.mon << "-" << t.day
                               << " " << t.hour << ":" << t.min << ":" << t.sec;
    }
}
