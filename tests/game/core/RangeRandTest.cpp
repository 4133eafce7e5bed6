/*
 * Checks fgRangeRand, which draws from the shared generator gameRandom(); each test seeds that
 * generator first, so its draws do not depend on the tests run before.
 */
#include "core/RangeRand.h"

#include "core/Rand48.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(RangeRand, EmptyRangeGivesItsEnd) {
    gameRandom().seed(1);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(fgRangeRand(2.5f, 2.5f), 2.5f);
}

TEST(RangeRand, SymmetricRangeStaysInside) {
    gameRandom().seed(42);
    // Both start inside the range and on the wrong side of each other, so only real draws can push
    // them out to the ends.
    float lo = 1, hi = -1;
    for (int i = 0; i < 10000; ++i) {
        const float v = fgRangeRand(-3.0f, 3.0f);
        ASSERT_GE(v, -3.0f);
        ASSERT_LE(v, 3.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, -2.9f) << "the whole range is used";
    EXPECT_GT(hi, 2.9f);
}

TEST(RangeRand, FollowsTheSeededGenerator) {
    gameRandom().seed(5);
    const float a = fgRangeRand(0, 1);
    srand48(5);  // the C library's generator, which the game's reproduces
    const long raw = lrand48();
    // Dividing by 2^31 brings the raw draw into 0..1, which is already the range asked for.
    EXPECT_EQ(a, static_cast<float>(raw) / 2147483648.0f);
}

}  // namespace
