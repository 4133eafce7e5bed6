/*
 * Drives ScrollMotion directly with drags, time steps and a release, with no node or app around
 * it. On an axis that scrolls, the position runs from view size minus content size up to 0, and it
 * is held there in drags and coasting alike.
 */
#include "engine/ui/ScrollMotion.h"

#include <gtest/gtest.h>

namespace {

TEST(ScrollMotion, StartsAtTheTopLeftAndStaysInBounds) {
    vmq::ScrollMotion m;
    m.setup({300, 100}, {300, 400}, false, true);
    // 100 - 400 = -300 puts the top of the content at the top of the view, as y runs up.
    EXPECT_EQ(m.position(), vmq::Vec2(0, -300));
    m.beginDrag();
    m.dragBy({50, -80});  // down past the top: held at the top; x does not scroll
    EXPECT_EQ(m.position(), vmq::Vec2(0, -300));
    m.dragBy({0, 1000});
    EXPECT_EQ(m.position(), vmq::Vec2(0, 0));
    m.endDrag();
}

TEST(ScrollMotion, CoastsAfterAFlickAndSlowsToAStop) {
    vmq::ScrollMotion m;
    m.setup({300, 100}, {1200, 100}, true, false);
    m.beginDrag();
    for (int i = 0; i < 5; ++i) {
        m.dragBy({-10, 0});  // 600 points per second to the left
        m.step(1.0f / 60);
    }
    m.endDrag();
    const float released = m.position().x;
    EXPECT_FLOAT_EQ(released, -50);
    ASSERT_TRUE(m.isMoving());
    EXPECT_LT(m.velocity().x, -300);
    // The cap of 600 steps, ten seconds, makes a motion that never settles fail instead of hang.
    for (int i = 0; i < 600 && m.isMoving(); ++i) m.step(1.0f / 60);
    EXPECT_FALSE(m.isMoving());
    EXPECT_LT(m.position().x, released - 100);  // kept moving after the finger left
    EXPECT_GE(m.position().x, -900);
}

TEST(ScrollMotion, NoInertiaStopsAtRelease) {
    vmq::ScrollMotion m;
    m.setup({300, 100}, {1200, 100}, true, false);
    m.setInertia(false);
    m.beginDrag();
    m.dragBy({-10, 0});
    m.step(1.0f / 60);
    m.endDrag();
    EXPECT_FALSE(m.isMoving());
}

TEST(ScrollMotion, CoastingStopsAtTheEdge) {
    vmq::ScrollMotion m;
    m.setup({300, 100}, {400, 100}, true, false);
    m.beginDrag();
    for (int i = 0; i < 3; ++i) {
        m.dragBy({-30, 0});
        m.step(1.0f / 60);
    }
    m.endDrag();
    for (int i = 0; i < 600 && m.isMoving(); ++i) m.step(1.0f / 60);
    // The drags cover 90 of the 100 points; coasting covers the rest and stops at 300 - 400 =
    // -100.
    EXPECT_FLOAT_EQ(m.position().x, -100);
}

}  // namespace
