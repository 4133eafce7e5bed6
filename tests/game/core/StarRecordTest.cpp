/*
 * Checks the star record kept as one string of digits in the save store, where level n owns the
 * digit at index n − 1. storedStars reads one level; recordStars takes the level, the roses
 * collected and the roses placed, keeps the better result and returns it.
 */
#include "core/StarRecord.h"

#include <gtest/gtest.h>

#include "core/MemorySaveStore.h"
#include "core/SavedKeys.h"

namespace {

TEST(StarRecord, NeverWrittenIsAllZero) {
    MemorySaveStore store;
    EXPECT_EQ(storedStars(store, 1), 0);
    EXPECT_EQ(storedStars(store, 48), 0);
}

TEST(StarRecord, ShortRecordReadsMissingLevelsAsZeroAndIsWrittenBackAsFifty) {
    MemorySaveStore store;
    store.setString(savedkey::kStarnum, "321");
    EXPECT_EQ(storedStars(store, 1), 3);
    EXPECT_EQ(storedStars(store, 3), 1);
    EXPECT_EQ(storedStars(store, 4), 0);
    // One rose of four earns one star, written as the tenth digit; the levels between are filled
    // with zeros.
    EXPECT_EQ(recordStars(store, 10, 1, 4), 1);
    const std::string written = store.getString(savedkey::kStarnum, "");
    EXPECT_EQ(written.size(), 50u);
    EXPECT_EQ(written.substr(0, 10), "3210000001");
}

TEST(StarRecord, LongRecordIsCutToFifty) {
    MemorySaveStore store;
    store.setString(savedkey::kStarnum, std::string(60, '2'));
    EXPECT_EQ(recordStars(store, 1, 4, 4), 3);
    const std::string written = store.getString(savedkey::kStarnum, "");
    EXPECT_EQ(written.size(), 50u);
    EXPECT_EQ(written[0], '3');
    EXPECT_EQ(written[49], '2');
}

TEST(StarRecord, NeverLowersTheBest) {
    MemorySaveStore store;
    EXPECT_EQ(recordStars(store, 5, 5, 5), 3);
    // One rose of five would earn less than the three stars already held, so the stored three is
    // returned.
    EXPECT_EQ(recordStars(store, 5, 1, 5), 3);
    EXPECT_EQ(storedStars(store, 5), 3);
}

TEST(StarRecord, DamagedDigitsReadAsNoStars) {
    MemorySaveStore store;
    store.setString(savedkey::kStarnum, "9x2");
    EXPECT_EQ(storedStars(store, 1), 0);
    EXPECT_EQ(storedStars(store, 2), 0);
    EXPECT_EQ(storedStars(store, 3), 2);
}

TEST(StarRecord, LevelsOutsideTheGameAreIgnored) {
    MemorySaveStore store;
    EXPECT_EQ(recordStars(store, 0, 3, 3), 0);
    // The string has 50 places, but levels end at 48, so level 49 is refused although it has a
    // digit.
    EXPECT_EQ(recordStars(store, 49, 3, 3), 0);
    EXPECT_FALSE(store.contains(savedkey::kStarnum));
}

}  // namespace
