#include "engine/ui/ClippingRenderer.h"

#include <gtest/gtest.h>

namespace {

using vmq::ClippingRenderer;
using vmq::QuadDraw;
using vmq::Rect;

void expectNear(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.origin.x, want.origin.x, 1e-3);
    EXPECT_NEAR(got.origin.y, want.origin.y, 1e-3);
    EXPECT_NEAR(got.size.width, want.size.width, 1e-3);
    EXPECT_NEAR(got.size.height, want.size.height, 1e-3);
}

QuadDraw quadAt(float x, float y) {
    QuadDraw q;
    q.transform = {1, 0, 0, 1, x, y};
    q.dest = Rect(0, 0, 100, 50);
    q.source = Rect(0, 0, 200, 100);  // picture drawn at half size
    return q;
}

TEST(ClippingRenderer, TrimsAnAxisAlignedQuadAndItsPicture) {
    QuadDraw q = quadAt(-25, 30);  // the left quarter and the top 30 points stick out
    ASSERT_TRUE(ClippingRenderer::clipQuad(q, Rect(0, 0, 300, 50)));
    expectNear(q.dest, Rect(25, 0, 75, 20));
    // Source runs y down: the top of the quad is the first rows of the picture.
    expectNear(q.source, Rect(50, 60, 150, 40));
}

TEST(ClippingRenderer, MirroredQuadsTrimTheOtherSideOfThePicture) {
    QuadDraw q = quadAt(-25, 0);
    q.flipX = true;
    ASSERT_TRUE(ClippingRenderer::clipQuad(q, Rect(0, 0, 300, 300)));
    expectNear(q.source, Rect(0, 0, 150, 100));
}

TEST(ClippingRenderer, DropsQuadsOutsideAndKeepsTurnedOnesWhole) {
    QuadDraw out = quadAt(400, 0);
    EXPECT_FALSE(ClippingRenderer::clipQuad(out, Rect(0, 0, 300, 300)));
    QuadDraw turned = quadAt(-25, 0);
    turned.transform = {0, -1, 1, 0, -10, 60};  // 90° clockwise
    const QuadDraw before = turned;
    ASSERT_TRUE(ClippingRenderer::clipQuad(turned, Rect(0, 0, 300, 300)));
    EXPECT_EQ(turned.dest, before.dest);
    EXPECT_EQ(turned.source, before.source);
}

}  // namespace
