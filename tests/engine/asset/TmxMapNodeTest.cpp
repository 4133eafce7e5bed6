#include "engine/asset/TmxMapNode.h"

#include <gtest/gtest.h>

#include "engine/testing/HeadlessApp.h"
#include "engine/testing/LogCapture.h"
#include "tests/engine/FixtureFiles.h"
#include "tests/engine/RecordingRenderer.h"

namespace {

const std::string kLevel = std::string(vmqtest::kFixtures) + "level.tmx";

TEST(TmxMapNode, LoadsThroughTheSearchPathsAndKeepsTheObjects) {
    vmq::testing::HeadlessApp app;
    const auto node = vmq::TmxMapNode::create(kLevel);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->getContentSize(), (vmq::Size{128, 96}));
    EXPECT_EQ(node->getMapSize(), (vmq::Size{4, 3}));
    ASSERT_NE(node->getObjectGroup("object"), nullptr);
    EXPECT_EQ(node->getObjectGroup("object")->objects.size(), 4u);
    EXPECT_EQ(node->getObjectGroup("nothing"), nullptr);
}

TEST(TmxMapNode, MissingMapGivesNothing) {
    vmq::testing::HeadlessApp app;
    const vmq::testing::LogCapture log;
    EXPECT_FALSE(vmq::TmxMapNode::create("tmx/stage999.tmx"));
    EXPECT_TRUE(log.contains("tmx/stage999.tmx: cannot be found or read")) << log.all();
}

TEST(TmxMapNode, TilesSitInTheirCellsWithTheirFlips) {
    vmq::testing::HeadlessApp app;
    const auto node = vmq::TmxMapNode::create(kLevel);
    ASSERT_TRUE(node);
    const vmq::TmxMap& map = node->map();
    const vmq::Texture* fake = reinterpret_cast<const vmq::Texture*>(&map);  // never dereferenced
    const auto quads = vmq::TmxMapNode::layerQuads(map, map.layers[0], {fake, nullptr});
    // Nine non-empty ids, all from the first tileset.
    ASSERT_EQ(quads.size(), 9u);
    // Row 0, column 0 is the top-left cell: y = (3 - 1) × 32, plus the tileset's offset (2, -3).
    EXPECT_EQ(quads[0].dest, vmq::Rect(2, 64 - 3, 32, 32));
    EXPECT_EQ(quads[0].source, vmq::Rect(1, 1, 32, 32));
    // Second row, first cell: id 2 flipped horizontally.
    EXPECT_TRUE(quads[3].flipX);
    EXPECT_FALSE(quads[3].flipY);
    EXPECT_EQ(quads[3].source, vmq::Rect(35, 1, 32, 32));
    // Last cell: id 6 flipped along the diagonal: a mirror that swaps the axes.
    const auto& d = quads[8];
    EXPECT_EQ(d.transform.a, 0);
    EXPECT_EQ(d.transform.d, 0);
    EXPECT_EQ(d.transform.applyToRect(d.dest), d.dest);  // a square stays on its cell
    // A tileset without a picture draws nothing.
    EXPECT_TRUE(vmq::TmxMapNode::layerQuads(map, map.layers[0], {nullptr, nullptr}).empty());
}

TEST(TmxMapNode, DrawsOnlyVisibleLayers) {
    vmq::testing::HeadlessApp app;
    const auto node = vmq::TmxMapNode::create(kLevel);
    ASSERT_TRUE(node);
    vmqtest::RecordingRenderer r;
    node->visit(r, vmq::AffineTransform::identity());
    EXPECT_EQ(r.quads.size(), 3u * 9u);  // the "csv" layer is hidden
}

}  // namespace
