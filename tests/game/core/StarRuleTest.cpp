/*
 * Checks the rule that turns roses into stars, and the conversion between the star record's text
 * and its array of numbers. applyStarRule takes the roses collected, the roses placed and the
 * stars already saved, and gives the stars to keep.
 */
#include "core/StarRule.h"

#include <gtest/gtest.h>

using namespace levelplay;

// The step from one star to two lies between a half and two thirds: 2 of 4 gives one star, 2 of 3
// gives two.
TEST(StarRule, RatesTheRosesCollected) {
    const struct {
        int got, placed, saved, stars;
    } cases[] = {
        {5, 5, 0, 3}, {3, 4, 0, 2}, {2, 4, 0, 1}, {2, 3, 0, 2},
        {1, 3, 0, 1}, {0, 4, 0, 0}, {0, 0, 0, 0},                // a level without roses gives 0
        {1, 4, 3, 3}, {2, 4, 2, 2}, {3, 4, 3, 3}, {0, 4, 2, 2},  // never lowered
        {0, 0, 1, 3}, {0, 0, 2, 3},  // a level without roses lifts a star it holds to three
        {5, 4, 1, 1}, {1, 0, 2, 2},  // more roses than placed change nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ(applyStarRule(c.got, c.placed, c.saved), c.stars)
            << c.got << "/" << c.placed << " saved " << c.saved;
}

TEST(StarRecord, FreshRecordIsAllZero) {
    const auto stars = parseStarRecord(std::string(50, '0'));
    for (int s : stars) EXPECT_EQ(s, 0);
}

TEST(StarRecord, RoundTripsFiftyDigits) {
    auto stars = parseStarRecord("");
    stars[4] = 3;
    const std::string rec = formatStarRecord(stars);
    ASSERT_EQ(rec.size(), 50u);
    EXPECT_EQ(rec, std::string("00003") + std::string(45, '0'));
}

TEST(StarRecord, ShortOrLongRecordsReadWhatIsThere) {
    const auto shortRec = parseStarRecord("123");
    EXPECT_EQ(shortRec[0], 1);
    EXPECT_EQ(shortRec[2], 3);
    EXPECT_EQ(shortRec[3], 0);
    EXPECT_EQ(shortRec[49], 0);
    // The 2 is the fiftieth digit, the last one read; the three digits after it are dropped, so
    // formatting gives 50 again.
    const auto longRec = parseStarRecord(std::string(49, '0') + "2" + "333");
    EXPECT_EQ(longRec[49], 2);
    EXPECT_EQ(formatStarRecord(longRec).size(), 50u);
}
