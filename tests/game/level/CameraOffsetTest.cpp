#include "level/CameraOffset.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace levelplay;

TEST(CameraOffset, CentresAndClampsAlongOneAxis) {
    const struct {
        float pos, view, map, expected;
    } cases[] = {
        {270, 540, 1080, 0},      // exactly at W/2: centred (0), the left clamp does not fire
        {400, 540, 1080, -130},   // centred
        {810, 540, 1080, -540},   // exactly at map − W/2: still centred
        {100, 540, 1080, 0},      // left clamp
        {1000, 540, 1080, -540},  // right clamp
        {-40, 540, 1080, 0},      // left of the map
        {300, 540, 400, 140},     // narrower map: right edges meet (positive offset)
        {100, 540, 400, 0},
        {500, 304, 608, -304},  // above the map top: top edge stays at the top
        {10, 304, 608, 0},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(cameraAxisOffset(c.pos, c.view, c.map, 77), c.expected) << c.pos;
}

TEST(CameraOffset, NotANumberKeepsTheCurrentOffset) {
    EXPECT_FLOAT_EQ(cameraAxisOffset(std::nanf(""), 540, 1080, -33), -33);
}
