#pragma once
// Shared by the menu conformance checks: a headless engine, a quiet host that answers nothing
// (every optional button stays hidden), the game's flags back at their start values, and a
// position comparison that names the node in its failure message.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/HeadlessApp.h"

class ConformanceTest : public ::testing::Test {
  public:
    /// Every command text the host received during the test.
    static std::vector<std::string> hostCommands;

  protected:
    ConformanceTest();
    ~ConformanceTest() override;

    vmq::testing::HeadlessApp app;
    /// Visible width and height, and the visible origin.
    float W = 0;
    float H = 0;
    vmq::Vec2 origin;
};

/// True when `sprite` shows the image file whose path ends in `file`.
[[nodiscard]] bool pictureIs(const vmq::Sprite* sprite, const std::string& file);
/// True when `sprite` shows the cached frame `frame`.
[[nodiscard]] bool frameIs(const vmq::Sprite* sprite, const std::string& frame);

/// Expects `node` at (x, y) within a hundredth of a point.
#define EXPECT_AT(node, wantX, wantY)                                 \
    do {                                                              \
        EXPECT_NEAR((node)->getPosition().x, (wantX), 0.01) << #node; \
        EXPECT_NEAR((node)->getPosition().y, (wantY), 0.01) << #node; \
    } while (false)
