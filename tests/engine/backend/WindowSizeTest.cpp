#include "engine/backend/WindowSize.h"

#include <gtest/gtest.h>

namespace {

TEST(StartingWindowSize, LargestWholeMultipleInsideNinetyPercentNeverBelowTheDesign) {
    struct Case {
        float usableW, usableH, wantW, wantH;
    };
    const Case cases[] = {
        {1280, 720, 1080, 608},    // 1152 x 648 fits 2x
        {1280, 800, 1080, 608},    // the test X server's screen
        {1920, 1080, 1620, 912},   // 1728 x 972 fits 3x
        {1920, 1040, 1620, 912},   // less a task bar: 936 still fits 3 x 304
        {1920, 1000, 1080, 608},   // 900 < 912: the height decides, 2x
        {2560, 1440, 2160, 1216},  // 4x
        {3840, 2160, 3240, 1824},  // 6x
        {600, 338, 540, 304},      // 90 % is just 540 x 304
        {320, 240, 540, 304},      // smaller than the design: the design size, not 0
        {0, 0, 540, 304},
    };
    for (const Case& c : cases) {
        const vmq::Size got = vmq::startingWindowSize({540, 304}, {c.usableW, c.usableH});
        EXPECT_EQ(got.width, c.wantW) << c.usableW << "x" << c.usableH;
        EXPECT_EQ(got.height, c.wantH) << c.usableW << "x" << c.usableH;
    }
}

}  // namespace
