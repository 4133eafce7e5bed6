/*
 * Checks that localTimeOf turns a std::tm into calendar numbers, with a year too large for int
 * held at INT_MAX.
 */
#include "stamina/WallClock.h"

#include <gtest/gtest.h>

#include <climits>
#include <ctime>

TEST(WallClock, TheYearIsCountedWithoutOverflow) {
    const struct {
        int tmYear;
        int year;
    } cases[] = {{127, 2027}, {0, 1900}, {-1900, 0}, {INT_MAX - 1900, INT_MAX}, {INT_MAX, INT_MAX}};
    for (const auto& c : cases) {
        std::tm tm{};
        tm.tm_year = c.tmYear;
        // tm_mon counts from 0, so December goes in as 11 and must come back as 12.
        tm.tm_mon = 11;
        tm.tm_mday = 31;
        const LocalTime t = localTimeOf(tm);
        EXPECT_EQ(t.year, c.year) << c.tmYear;
        EXPECT_EQ(t.mon, 12);
        EXPECT_EQ(t.day, 31);
    }
}
