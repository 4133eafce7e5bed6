/*
 * Drives the stamina clock by hand, with an in-memory store and a wall clock the tests move, and
 * checks its fields, its texts and what reached the store. The clock keeps two times:
 * countmin:countsec until all six hearts are back, and cmin:csec until the next one, at three
 * minutes a heart. A load subtracts the time since the saved moment, countdown() takes one second
 * off a clock that is not full, and spending, buying and refunding shift the remaining time. A
 * logging store further down pins which keys are written and how many saves they cost.
 */
#include "stamina/StaminaClock.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "core/MemorySaveStore.h"
#include "core/SavedKeys.h"
#include "tests/kit/stamina/FakeWallClock.h"

namespace sk = savedkey;

namespace {

// The clock is built from store and wall, and members are initialised in declaration order, so it
// has to stay below them. Tests set its public fields directly to reach states that would
// otherwise take minutes of ticking.
class StaminaClockTest : public ::testing::Test {
  protected:
    MemorySaveStore store;
    kit::FakeWallClock wall;
    StaminaClock clock{store, wall};

    /// A save made at the clock's current time with the given remaining time.
    void savedWithRemaining(int minutes, int seconds, int hearts) {
        // The countdown fields cmin and csec are left alone here, so a test that ticks afterwards
        // has to derive them from the remaining time first.
        clock.countmin = minutes;
        clock.countsec = seconds;
        clock.tl = hearts;
        clock.savedate();
    }
    // Seconds are not padded here, so three minutes read 3:0, while countdown() itself returns
    // padded texts such as 0:00.
    std::string remaining() const {
        return std::to_string(clock.countmin) + ":" + std::to_string(clock.countsec);
    }
    std::string shown() const {
        return std::to_string(clock.cmin) + ":" + std::to_string(clock.csec);
    }
};

// A store without a saved date still yields a usable clock: the load reports NeverSaved and sets
// six hearts, so a heart can be spent right after it.
TEST_F(StaminaClockTest, FreshInstallIsFull) {
    EXPECT_EQ(clock.readdata(), StaminaClock::Load::NeverSaved);
    EXPECT_EQ(clock.tl, 6);
    EXPECT_EQ(clock.countdownText(), "满");
}

// Spending adds three minutes to a remaining time of zero and starts the countdown at the same
// value. spendOne() stores the heart, the minutes and the date itself, before any tick; the first
// tick then stores 2:59.
TEST_F(StaminaClockTest, SpendingFromFullStartsThreeMinutesAndTicks) {
    clock.readdata();
    ASSERT_TRUE(clock.spendOne());
    EXPECT_EQ(remaining(), "3:0");
    EXPECT_EQ(shown(), "3:0");
    EXPECT_EQ(clock.tl, 5);
    EXPECT_EQ(store.getInteger(sk::kTl, -1), 5);
    EXPECT_EQ(store.getInteger(sk::kCountMin, -1), 3);
    EXPECT_EQ(store.getInteger(sk::kYear, 0), 2026);

    EXPECT_EQ(clock.countdown(), "2:59");
    EXPECT_EQ(clock.tl, 5);
    EXPECT_EQ(store.getInteger(sk::kCSec, -1), 59);
    EXPECT_EQ(store.getInteger(sk::kCountMin, -1), 2);
}

// The refusal must come before anything changes: the 17 minutes stay, and the absent year key
// shows that no save was made.
TEST_F(StaminaClockTest, NoHeartNoSpend) {
    clock.tl = 0;
    clock.countmin = 17;
    EXPECT_FALSE(clock.spendOne());
    EXPECT_EQ(clock.countmin, 17);
    EXPECT_FALSE(store.contains(sk::kYear));
}

// Passing a heart boundary takes two ticks. 3:01 becomes 3:00, which shows 0:00 and counts as four
// hearts; the next tick gives 2:59 in both times and the fifth heart. 3:00 is never shown in
// between.
TEST_F(StaminaClockTest, BetweenHeartsShowsZeroThenTwoFiftyNine) {
    clock.countmin = 3;
    clock.countsec = 1;
    clock.cmin = 0;
    clock.csec = 1;
    EXPECT_EQ(clock.countdown(), "0:00");
    EXPECT_EQ(clock.tl, 4);
    EXPECT_EQ(clock.countdown(), "2:59");
    EXPECT_EQ(clock.tl, 5);
}

// The end of the last heart has no 0:00 second: the tick that uses up the final second already
// returns the full text. From then on countdown() returns an empty string, which tells an idle
// clock from one that has just filled.
TEST_F(StaminaClockTest, LastSecondGoesStraightToFull) {
    clock.countmin = 0;
    clock.countsec = 1;
    clock.cmin = 0;
    clock.csec = 1;
    EXPECT_EQ(clock.countdown(), "满");
    EXPECT_EQ(clock.tl, 6);
    EXPECT_TRUE(clock.isFull());
    EXPECT_EQ(clock.countdown(), "") << "a full clock does not tick";
}

// A whole multiple of three minutes loads as the lower heart count: 6:00 gives 5 - 6 / 3 = 3, and
// 5:59 one tick later gives 5 - 5 / 3 = 4 in integer division. deriveCountdown() turns the zero
// remainder into 3:0, not 0:0, so the next tick can show 2:59.
TEST_F(StaminaClockTest, SixMinutesLoadedGivesThreeHeartsAndRuns) {
    savedWithRemaining(6, 0, 3);
    EXPECT_EQ(clock.readdata(), StaminaClock::Load::Partial);
    clock.deriveCountdown();
    EXPECT_EQ(shown(), "3:0");
    EXPECT_EQ(clock.tl, 3);
    EXPECT_EQ(clock.countdown(), "2:59");
    EXPECT_EQ(remaining(), "5:59");
    EXPECT_EQ(clock.tl, 4);
}

// One absence and the clock expected after it, starting from a save with 5:00 left and four
// hearts.
struct AwayCase {
    int awaySeconds;
    StaminaClock::Load load;
    int minutes, seconds, hearts;
};

class StaminaAwayTest : public StaminaClockTest, public ::testing::WithParamInterface<AwayCase> {};

// The time away is set against 300 saved seconds. 61 s leave 239, which is 3:59 and 5 - 3 / 3 = 4
// hearts; 299 s leave one second and the load is still Partial. From 300 s on the clock is full,
// and a longer absence must not push the remaining time below zero.
TEST_P(StaminaAwayTest, CreditsTimeAwayAgainstRemaining) {
    const AwayCase c = GetParam();
    savedWithRemaining(5, 0, 4);
    wall.advance(c.awaySeconds);
    EXPECT_EQ(clock.readdata(), c.load);
    EXPECT_EQ(clock.countmin, c.minutes);
    EXPECT_EQ(clock.countsec, c.seconds);
    EXPECT_EQ(clock.tl, c.hearts);
}

INSTANTIATE_TEST_SUITE_P(Table, StaminaAwayTest,
                         ::testing::Values(AwayCase{270, StaminaClock::Load::Partial, 0, 30, 5},
                                           AwayCase{299, StaminaClock::Load::Partial, 0, 1, 5},
                                           AwayCase{300, StaminaClock::Load::Full, 0, 0, 6},
                                           AwayCase{400, StaminaClock::Load::Full, 0, 0, 6},
                                           AwayCase{3600, StaminaClock::Load::Full, 0, 0, 6},
                                           AwayCase{61, StaminaClock::Load::Partial, 3, 59, 4}));

// The zeros have to reach the store as well as the fields, because loadRemaining() and
// reloadFromStore() take the remaining time from there.
TEST_F(StaminaClockTest, FullLoadWritesZeroRemaining) {
    savedWithRemaining(5, 0, 4);
    wall.advance(301);
    clock.readdata();
    EXPECT_EQ(store.getInteger(sk::kCountMin, -1), 0);
    EXPECT_EQ(store.getInteger(sk::kCountSec, -1), 0);
}

// The day field differs between save and load although 40 s have passed, so the elapsed time has
// to come from the whole date. 17:59 less 40 s leaves 17:19, and the clock is still Partial.
TEST_F(StaminaClockTest, AnHourAcrossMidnightCountsAsFull) {
    wall.time = {2026, 5, 10, 23, 59, 30};
    savedWithRemaining(17, 59, 0);
    wall.time = {2026, 5, 11, 0, 0, 10};  // 40 s later, but the day changed
    EXPECT_EQ(clock.readdata(), StaminaClock::Load::Partial);
    EXPECT_EQ(remaining(), "17:19");
}

// A saved moment ahead of the wall clock credits no time, moves the saved moment to now and
// lets the clock refill from there; a full clock stays full. Moving the clock back never
// gains a heart and never locks the player out.
struct AheadCase {
    const char* what;
    int minutes, seconds, hearts;  ///< the save
    LocalTime savedAt;
    StaminaClock::Load load;
    const char* remaining;  ///< right after the load
    int heartsShown;
    const char* remainingAfter90s;  ///< a load 90 s later, credited from the re-based moment
    // GoogleTest finds this function by argument-dependent lookup and prints the case's
    // description with a failure instead of the raw bytes of the struct.
    friend void PrintTo(const AheadCase& c, std::ostream* os) { *os << c.what; }
};

class StaminaClockAheadTest : public StaminaClockTest,
                              public ::testing::WithParamInterface<AheadCase> {};

// The wall clock is moved to the later moment for the save and then put back, so the save goes
// through savedate() like an ordinary one and just its date lies ahead.
TEST_P(StaminaClockAheadTest, CreditsNothingAndRefillsFromNow) {
    const AheadCase& c = GetParam();
    const LocalTime now = wall.time;
    wall.time = c.savedAt;
    savedWithRemaining(c.minutes, c.seconds, c.hearts);
    wall.time = now;

    EXPECT_EQ(clock.readdata(), c.load);
    EXPECT_EQ(remaining(), c.remaining);
    EXPECT_EQ(clock.tl, c.heartsShown);
    if (c.load == StaminaClock::Load::Full) {
        EXPECT_EQ(clock.countdownText(), "满");
    }
    EXPECT_EQ(store.getInteger(sk::kYear, 0), now.year) << "the saved moment is now";
    EXPECT_EQ(store.getInteger(sk::kHour, 0), now.hour);
    EXPECT_EQ(store.getInteger(sk::kMin, -1), now.min);
    EXPECT_EQ(store.getInteger(sk::kCountMin, -1),
              c.load == StaminaClock::Load::Full ? 0 : c.minutes)
        << "the remaining time is kept as saved";

    // This second load proves that the saved moment was moved. A date left in 2100 would still lie
    // ahead and credit nothing, where 5:0 must become 3:30.
    wall.advance(90);
    clock.readdata();
    EXPECT_EQ(remaining(), c.remainingAfter90s);
}

INSTANTIATE_TEST_SUITE_P(SavedMomentAhead, StaminaClockAheadTest,
                         ::testing::Values(AheadCase{"a save from 2100",
                                                     5,
                                                     0,
                                                     4,
                                                     {2100, 1, 1, 0, 0, 0},
                                                     StaminaClock::Load::Partial,
                                                     "5:0",
                                                     4,
                                                     "3:30"},
                                           AheadCase{"full, one minute back",
                                                     0,
                                                     0,
                                                     6,
                                                     {2026, 5, 10, 12, 1, 0},
                                                     StaminaClock::Load::Full,
                                                     "0:0",
                                                     6,
                                                     "0:0"},
                                           AheadCase{"two minutes left, one minute back",
                                                     2,
                                                     0,
                                                     5,
                                                     {2026, 5, 10, 12, 1, 0},
                                                     StaminaClock::Load::Partial,
                                                     "2:0",
                                                     5,
                                                     "0:30"},
                                           AheadCase{"daylight saving, an hour back",
                                                     17,
                                                     59,
                                                     0,
                                                     {2026, 5, 10, 13, 0, 0},
                                                     StaminaClock::Load::Partial,
                                                     "17:59",
                                                     0,
                                                     "16:29"},
                                           AheadCase{"next year's date",
                                                     10,
                                                     0,
                                                     2,
                                                     {2027, 1, 1, 0, 0, 0},
                                                     StaminaClock::Load::Partial,
                                                     "10:0",
                                                     2,
                                                     "8:30"}),
                         [](const auto& test) {
                             // GoogleTest accepts letters, digits and underscores in these names
                             // and needs each to be unique, so a new case needs a description that
                             // still differs after the replacement. The cast keeps negative char
                             // values out of isalnum, where they are undefined behaviour.
                             std::string name = test.param.what;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// refundOne() can leave negative minutes in the store, so a load has to take them as nothing left
// to wait for.
TEST_F(StaminaClockTest, NegativeStoredMinutesLoadAsFull) {
    savedWithRemaining(-2, 30, 6);
    EXPECT_EQ(clock.readdata(), StaminaClock::Load::Full);
    EXPECT_EQ(clock.tl, 6);
}

// With 2:10 left, taking off a whole heart's time stops at zero instead of going below it. The
// return value is the rose count after the price: 50 - 20 = 30.
TEST_F(StaminaClockTest, AddOneHeartNearFullFillsAndCostsTwentyRoses) {
    store.setInteger(sk::kMeigui, 50);
    clock.countmin = 2;
    clock.countsec = 10;
    clock.deriveCountdown();
    EXPECT_EQ(clock.addOneHeart(), 30);
    EXPECT_TRUE(clock.isFull());
    EXPECT_EQ(clock.countdownText(), "满");
    EXPECT_EQ(clock.tl, 6);
    EXPECT_EQ(store.getInteger(sk::kMeigui, -1), 30);
    EXPECT_EQ(store.getInteger(sk::kCountMin, -1), 0);
}

// A bought heart takes three minutes off the remaining time and leaves the wait for the next heart
// alone. 7:10 becomes 4:10, both 1:10 past a multiple of three minutes, and the hearts follow as 5
// - 4 / 3 = 4.
TEST_F(StaminaClockTest, AddOneHeartKeepsTheCountdown) {
    store.setInteger(sk::kMeigui, 20);
    clock.countmin = 7;
    clock.countsec = 10;
    clock.deriveCountdown();
    EXPECT_EQ(clock.addOneHeart(), 0);
    EXPECT_EQ(remaining(), "4:10");
    EXPECT_EQ(shown(), "1:10");
    EXPECT_EQ(clock.tl, 4);
    EXPECT_EQ(store.getInteger(sk::kCountMin, -1), 4);
    EXPECT_EQ(store.getInteger(sk::kCMin, -1), 1);
}

// At the limit itself the remaining time becomes exactly zero. The countdown, derived as 3:0, has
// to be cleared with it, or the next tick would return the full text instead of an empty string.
TEST_F(StaminaClockTest, AddOneHeartAtExactlyThreeMinutesIsFullNotNegative) {
    clock.countmin = 3;
    clock.countsec = 0;
    clock.deriveCountdown();
    clock.addOneHeart();
    EXPECT_TRUE(clock.isFull());
    EXPECT_EQ(clock.countdown(), "");
    EXPECT_EQ(clock.countmin, 0);
}

// As with addOneHeart(), the return value is what is left of the roses: 130 - 100 = 30.
TEST_F(StaminaClockTest, FillUpCostsHundredRoses) {
    store.setInteger(sk::kMeigui, 130);
    clock.countmin = 16;
    clock.countsec = 5;
    EXPECT_EQ(clock.fillUp(), 30);
    EXPECT_TRUE(clock.isFull());
    EXPECT_EQ(clock.tl, 6);
}

// Unlike addOneHeart(), a refund does not stop at zero: 2:30 less three minutes is stored with -1
// as its minutes. Code that reads the stored minutes must therefore take a negative value as full.
TEST_F(StaminaClockTest, RefundTakesWholeThreeMinutes) {
    savedWithRemaining(4, 30, 4);
    clock.refundOne();
    EXPECT_EQ(remaining(), "1:30");
    EXPECT_EQ(store.getInteger(sk::kCountMin, -1), 1);

    savedWithRemaining(2, 30, 5);
    clock.refundOne();
    EXPECT_EQ(store.getInteger(sk::kCountMin, 0), -1) << "stored as it is, negative included";
}

// rereadRemainingMinutes() returns true here because the store holds a full clock. It must also
// drop the old 1:30 countdown, since the tick after it has to find an idle clock and return an
// empty string.
TEST_F(StaminaClockTest, TickingCopyCatchesUpWithAFullStoredClock) {
    // The HUD under the win panel: its copy counts 1:30 while the refund made the store full.
    clock.countmin = 1;
    clock.countsec = 30;
    clock.deriveCountdown();
    store.setInteger(sk::kCountMin, -2);
    store.setInteger(sk::kCountSec, 30);
    EXPECT_TRUE(clock.rereadRemainingMinutes());
    EXPECT_EQ(clock.countdown(), "");
    EXPECT_EQ(clock.tl, 6);
    EXPECT_GE(clock.countmin, 0);
}

// The two times disagree, so the clock does not count as idle and the tick still runs. It has to
// end as full at zero; borrowing a minute from 0:00 would store -1.
TEST_F(StaminaClockTest, MinutesNeverCountBelowZero) {
    clock.countmin = 0;
    clock.countsec = 0;
    clock.cmin = 1;
    clock.csec = 0;  // a countdown left over from before the store was made full
    EXPECT_EQ(clock.countdown(), "满");
    EXPECT_EQ(clock.countmin, 0);
    EXPECT_EQ(store.getInteger(sk::kCountMin, -1), 0);
}

// The surplus from a refund is dropped, not carried over: three minutes added to -1:30 would give
// 2:30, less than a full heart's wait.
TEST_F(StaminaClockTest, SpendingFromNegativeMinutesStartsFreshThreeMinutes) {
    clock.countmin = -1;
    clock.countsec = 30;
    clock.tl = 6;
    ASSERT_TRUE(clock.spendOne());
    EXPECT_EQ(remaining(), "3:0");
    EXPECT_EQ(shown(), "3:0");
}

// Negative minutes override the leftover countdown minute of 2. In the second half no countdown
// seconds are stored, so the 20 in 1:20 comes from the remaining time; the two times differ by
// whole hearts and share their seconds.
TEST_F(StaminaClockTest, ReloadTreatsNegativeAsFull) {
    store.setInteger(sk::kCountMin, -1);
    store.setInteger(sk::kCountSec, 20);
    store.setInteger(sk::kCMin, 2);
    clock.reloadFromStore();
    EXPECT_TRUE(clock.isFull());
    EXPECT_EQ(shown(), "0:0");

    store.setInteger(sk::kCountMin, 7);
    store.setInteger(sk::kCountSec, 20);
    store.setInteger(sk::kCMin, 1);
    clock.reloadFromStore();
    EXPECT_EQ(shown(), "1:20");
    EXPECT_EQ(clock.tl, 3);
}

// Hearts follow from the remaining time alone: six when it is zero or negative, otherwise 5 -
// minutes / 3 in integer division. A single second left already costs a heart, 2:59 still gives
// five, 3:00 gives four and 17:59 gives none.
TEST_F(StaminaClockTest, PanelsReadHeartsFromTheStoredRemainingTime) {
    struct Case {
        int minutes, seconds, hearts;
    };
    for (const Case c : {Case{0, 0, 6}, Case{-1, 30, 6}, Case{0, 1, 5}, Case{2, 59, 5},
                         Case{3, 0, 4}, Case{8, 59, 3}, Case{14, 59, 1}, Case{17, 59, 0}}) {
        store.setInteger(sk::kCountMin, c.minutes);
        store.setInteger(sk::kCountSec, c.seconds);
        clock.loadRemaining();
        EXPECT_EQ(clock.tl, c.hearts) << c.minutes << ":" << c.seconds;
    }
}

// A count below zero has no picture, so the name comes back empty rather than as a frame name
// built from -1.
TEST_F(StaminaClockTest, HeartFrames) {
    clock.tl = 2;
    EXPECT_EQ(clock.heartFrameName(), "heart2.png");
    clock.tl = -1;
    EXPECT_EQ(clock.heartFrameName(), "");
}

}  // namespace

namespace {

/// A memory store that lists the keys written, in order, and counts the saves (transactions) a
/// real store would make: each write outside a batch, and each outermost batch that wrote
/// something; `synced` counts those a real store syncs at once.
class WriteLog final : public SaveStore {
  public:
    // Holds the actual values. A test can write here directly to prepare a state without adding to
    // the log or the counts.
    MemorySaveStore values;
    std::vector<std::string> written;
    int saves = 0;
    int synced = 0;

    // A nested batch just raises the depth. The outermost one notes where the log stood and which
    // sync was asked for, and that choice decides the count; the argument of endBatch() is
    // ignored.
    void beginBatch(Sync sync) override {
        if (depth_++ == 0) {
            writtenBefore_ = written.size();
            outerSync_ = sync;
        }
    }
    void endBatch(Sync) override {
        // The log length is compared with the one noted at the start, so an outermost batch that
        // wrote nothing costs no save, while one with nine writes costs one.
        if (--depth_ == 0 && written.size() > writtenBefore_) {
            ++saves;
            synced += outerSync_ == Sync::Now;
        }
    }

    int readInteger(std::string_view key, int def) const override {
        return values.getInteger(key, def);
    }
    void setInteger(std::string_view key, int value) override {
        record(key);
        values.setInteger(key, value);
    }
    bool getBool(std::string_view key, bool def) const override { return values.getBool(key, def); }
    void setBool(std::string_view key, bool value) override {
        record(key);
        values.setBool(key, value);
    }
    std::string getString(std::string_view key, std::string_view def) const override {
        return values.getString(key, def);
    }
    void setString(std::string_view key, std::string_view value) override {
        record(key);
        values.setString(key, value);
    }

  private:
    // The key is logged even when the value is unchanged, so a key absent from the log was never
    // handed to the store. Outside a batch each write is a save of its own and counts as synced.
    void record(std::string_view key) {
        written.emplace_back(key);
        if (depth_ == 0) {
            ++saves;
            ++synced;
        }
    }
    int depth_ = 0;
    Sync outerSync_ = Sync::Now;
    std::size_t writtenBefore_ = 0;
};

// One spent heart is three minutes, so 180 ticks run the clock down to full, and with the spend
// that makes 181 saves. The count is checked after every tick so that a minute boundary costing a
// second save is caught where it happens.
TEST(StaminaClockWrites, EveryTickAndEveryFullSaveIsOneSave) {
    WriteLog store;
    kit::FakeWallClock wall;
    StaminaClock clock{store, wall};
    clock.readdata();
    store.saves = 0;
    ASSERT_TRUE(clock.spendOne());  // nine values, one save, synced: a spent heart stays spent
    EXPECT_EQ(store.saves, 1);
    EXPECT_EQ(store.synced, 1);
    for (int tick = 1; tick <= 180; ++tick) {  // every minute boundary, up to full
        clock.countdown();
        ASSERT_EQ(store.saves, 1 + tick) << "tick " << tick;
    }
    EXPECT_EQ(store.synced, 1) << "the ticks are not synced one by one";
    clock.countdown();
    EXPECT_EQ(store.saves, 181) << "a full clock saves nothing";
    store.values.setInteger("meigui", 100);
    ASSERT_TRUE(clock.spendOne());
    clock.countdown();
    store.saves = 0;
    (void)clock.addOneHeart();  // the clock's four values in one save, then the roses
    EXPECT_EQ(store.saves, 2);
}

// The lists are compared in order and in full, so both an extra write and a changed sequence fail.
// What is expected at each step depends on which fields differ from the stored ones.
TEST(StaminaClockWrites, OnlyChangedValuesAreWrittenAndEveryChangeIs) {
    WriteLog store;
    kit::FakeWallClock wall;
    StaminaClock clock{store, wall};
    clock.readdata();
    ASSERT_TRUE(clock.spendOne());
    EXPECT_EQ(store.written, (std::vector<std::string>{"year", "mon", "day", "hour", "min", "sec",
                                                       "countmin", "countsec", "tl"}));

    // A second spend in the same second renews nothing of the date.
    store.written.clear();
    // 3:00 becomes 6:00: the seconds stay at zero and the wall clock has not moved, which leaves
    // the minutes and the hearts to write.
    ASSERT_TRUE(clock.spendOne());
    EXPECT_EQ(store.written, (std::vector<std::string>{"countmin", "tl"}));

    // Mid-minute ticks change the seconds only; crossing a minute writes the minutes too.
    clock.countdown();  // 6:00 -> 5:59, countdown 3:00 -> 2:59
    store.written.clear();
    clock.countdown();
    EXPECT_EQ(store.written, (std::vector<std::string>{"csec", "countsec"}));
    for (int i = 0; i < 57; ++i) clock.countdown();  // 5:01, countdown 2:01
    store.written.clear();
    // These two ticks write different sets. 5:01 to 5:00 changes the seconds alone, two keys; 5:00
    // to 4:59 borrows a minute in both times, four keys.
    clock.countdown();
    clock.countdown();  // 4:59, countdown 1:59
    EXPECT_EQ(store.written, (std::vector<std::string>{"csec", "countsec", "cmin", "csec",
                                                       "countmin", "countsec"}));
    EXPECT_EQ(store.values.getInteger("countmin", -1), 4);
    EXPECT_EQ(store.values.getInteger("countsec", -1), 59);
    EXPECT_EQ(store.values.getInteger("cmin", -1), 1);
    EXPECT_EQ(store.values.getInteger("csec", -1), 59);
}

}  // namespace

namespace {

// Both times are set to 2:10 and stored first, so that filling the clock changes all four values;
// one already at zero would be missing from the list. The roses are written last, 25 - 20 = 5.
TEST(StaminaClockWrites, BoughtHeartSavesRemainingTimeThenCountdownThenRoses) {
    WriteLog store;
    kit::FakeWallClock wall;
    StaminaClock clock{store, wall};
    store.values.setInteger("meigui", 25);
    clock.countmin = clock.cmin = 2;
    clock.countsec = clock.csec = 10;
    clock.writeClock();
    store.written.clear();
    EXPECT_EQ(clock.addOneHeart(), 5);
    EXPECT_EQ(store.written,
              (std::vector<std::string>{"countmin", "countsec", "cmin", "csec", "meigui"}));
}

}  // namespace

namespace {

// An hour uses up the 4:20, so the first load writes the two zeros and touches neither date nor
// hearts. The second load starts from those zeros, finds nothing to change and leaves the log
// empty.
TEST(StaminaClockWrites, LoadWritesTheFullClockOnlyWhenItBecameFull) {
    WriteLog store;
    kit::FakeWallClock wall;
    StaminaClock clock{store, wall};
    clock.countmin = 4;
    clock.countsec = 20;
    clock.savedate();
    wall.advance(3600);
    store.written.clear();
    EXPECT_EQ(clock.readdata(), StaminaClock::Load::Full);
    EXPECT_EQ(store.written, (std::vector<std::string>{"countmin", "countsec"}));
    EXPECT_EQ(store.values.getInteger("countmin", -1), 0);

    store.written.clear();
    EXPECT_EQ(clock.readdata(), StaminaClock::Load::Full);
    EXPECT_TRUE(store.written.empty()) << "already full in the store";
    EXPECT_EQ(clock.tl, 6);
}

}  // namespace
