#include "core/SavedRanges.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/MemorySaveStore.h"
#include "core/SavedKeys.h"
#include "engine/testing/LogCapture.h"
#include "stamina/StaminaClock.h"
#include "tests/kit/stamina/FakeWallClock.h"

namespace sk = savedkey;

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

struct StoredCase {
    const char* key;
    int stored;
    int read;
};

}  // namespace

// Every saved number comes back inside its key's range, whatever the file holds.
TEST(SavedRanges, StoredNumbersAreReadIntoTheirRange) {
    const StoredCase cases[] = {
        {sk::kMeigui, kMin, 0},
        {sk::kMeigui, kMax, kMax},
        {sk::kMeigui, 120, 120},
        {sk::kCountMin, kMax, 17},
        {sk::kCountMin, -1, -1},
        {sk::kCountMin, kMin, -2},
        {sk::kCountSec, 75, 59},
        {sk::kCountSec, -4, 0},
        {sk::kCMin, 9, 3},
        {sk::kCSec, kMax, 59},
        {sk::kTl, 40, 6},
        {sk::kTl, -1, 0},
        {sk::kYear, kMin, 0},
        {sk::kYear, 2026, 2026},
        {sk::kYear, kMax, 9999},
        {sk::kMon, 13, 12},
        {sk::kDay, 99, 31},
        {sk::kHour, 24, 23},
        {sk::kMin, -1, 0},
        {sk::kSec, 61, 60},
        {sk::kJueseIndex, 0, 1},
        {sk::kJueseIndex, 77, 4},
        {sk::kDieCount, kMin, 0},
        {sk::kMaxguoguan, -3, 0},
        {sk::kMaximumDanqianguoguanshu, kMin, 0},
        {sk::kFuhuoNum, -1, 0},
    };
    for (const StoredCase& c : cases) {
        MemorySaveStore store;
        store.setInteger(c.key, c.stored);
        EXPECT_EQ(store.getInteger(c.key, 12345), c.read) << c.key << " stored " << c.stored;
    }
}

TEST(SavedRanges, AnOutOfRangeKeyIsNamedOnceAndTheCallersDefaultPassesThrough) {
    MemorySaveStore store;
    const vmq::testing::LogCapture log;
    store.setInteger("hour", 99);
    EXPECT_EQ(store.getInteger("hour", 0), 23);
    EXPECT_EQ(store.getInteger("hour", 0), 23);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("\"hour\" is 99, outside 0..23"), std::string::npos)
        << log.lines[0];
    EXPECT_EQ(store.getInteger("never-written", kMin), kMin) << "a default is not clamped";
    // The warning belongs to the store, not the process: another store (a new run's, the next
    // test's) names the same damaged key again.
    MemorySaveStore another;
    another.setInteger("hour", 99);
    EXPECT_EQ(another.getInteger("hour", 0), 23);
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST(SavedRanges, AdditionsSaturateAtTheEndsOfTheRange) {
    struct Case {
        const char* key;
        int start, delta, result;
    };
    const Case cases[] = {
        {sk::kMeigui, kMax, 1, kMax},  // a rose picked with the purse full
        {sk::kMeigui, 10, -20, 0},     // a heart bought by a store that changed under it
        {sk::kMeigui, kMax - 1, 1, kMax},
        {sk::kDieCount, kMax, 1, kMax},
        {sk::kMaximumDanqianguoguanshu, kMax, 1, kMax},
        {sk::kCountMin, 16, 3, 17},
        {"a-key-without-range", kMax, kMax, kMax},
        {"a-key-without-range", kMin, -1, kMin},
    };
    for (const Case& c : cases) {
        MemorySaveStore store;
        store.setInteger(c.key, c.start);
        EXPECT_EQ(store.addInteger(c.key, c.delta), c.result) << c.key;
        EXPECT_EQ(store.getInteger(c.key, 0), c.result) << c.key;
    }
}

// A damaged date (as a clock that wrote "year" as INT_MIN left it) loads without any overflow
// in the elapsed-time arithmetic and without locking the player out.
TEST(SavedRanges, ADamagedDateLoadsAsAFullClock) {
    const kit::FakeWallClock wall;
    for (const int year : {kMin, -1, kMax}) {
        MemorySaveStore store;
        store.setInteger(sk::kYear, year);
        store.setInteger(sk::kMon, kMax);
        store.setInteger(sk::kDay, kMin);
        store.setInteger(sk::kHour, kMax);
        store.setInteger(sk::kCountMin, kMax);
        store.setInteger(sk::kCountSec, kMin);
        StaminaClock clock(store, wall);
        (void)clock.readdata();
        EXPECT_GE(clock.tl, 0) << year;
        EXPECT_LE(clock.tl, 6) << year;
        EXPECT_TRUE(clock.spendOne() || clock.tl == 0) << year;
        EXPECT_LE(clock.countmin, 17 + 3);
    }
}

// A value that only reads as the one to write (because it is clamped) is still rewritten: the
// clock's "write only what changed" compares with what the store holds as written.
TEST(SavedRanges, AClampedValueIsStillRewrittenByTheClock) {
    const kit::FakeWallClock wall({2026, 5, 10, 23, 59, 0});
    MemorySaveStore store;
    store.setInteger(sk::kHour, 99);
    store.setInteger(sk::kTl, 40);
    StaminaClock clock(store, wall);
    clock.tl = 6;
    clock.savedate();
    EXPECT_TRUE(store.holdsInteger(sk::kHour, 23));
    EXPECT_TRUE(store.holdsInteger(sk::kTl, 6));
    EXPECT_FALSE(store.holdsInteger("never-written", 0));
    EXPECT_FALSE(store.holdsInteger("never-written", kMin));
}
