#include "core/Rand48.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

namespace {

// Seeded levels, shakes and recorded routes were made with the C library's drand48 family;
// the game's generator must give the very same numbers, seed for seed, draw for draw.
TEST(Rand48, DrawsWhatTheCLibraryDrawsForTheSameSeed) {
    const long seeds[] = {0, 1, 7, 42, 1234, -1, LONG_MAX, LONG_MIN, (1L << 32) + 5, 1766620800};
    for (const long seed : seeds) {
        Rand48 ours(seed);
        srand48(seed);
        for (int i = 0; i < 200; ++i) {
            if (i % 3 == 0) {
                ASSERT_EQ(ours.nextLong(), lrand48()) << "seed " << seed << " draw " << i;
            } else {
                ASSERT_EQ(ours.nextDouble(), drand48()) << "seed " << seed << " draw " << i;
            }
        }
    }
}

TEST(Rand48, ReseedingRestartsTheStreamAndStreamsAreIndependent) {
    Rand48 a(9);
    Rand48 b(9);
    const double first = a.nextDouble();
    (void)a.nextDouble();
    a.seed(9);
    EXPECT_EQ(a.nextDouble(), first);
    EXPECT_EQ(b.nextDouble(), first) << "drawing from one stream leaves another alone";
}

TEST(Rand48, StaysInItsRanges) {
    Rand48 r(3);
    for (int i = 0; i < 10000; ++i) {
        const double d = r.nextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        const long n = r.nextLong();
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 1L << 31);
    }
}

}  // namespace
