// The level's taps, in their order: the pause button (also in the air), the heart counter
// (normal mode only), the rose counter (never a launch), then the launch or the timer start.

#include <gtest/gtest.h>

#include "ConformanceKit.h"
#include "app/SavedKeys.h"
#include "engine/director/Director.h"
#include "stamina/BCTL.h"

using namespace conformance;

namespace {

const Obj kStart{.type = 25, .x = 540, .y = 590, .scale = 0.5f};
const Obj kRing{.type = 0, .x = 500, .y = 312, .scale = 1, .rotatetime = 40};

// Centre of a HUD node in screen points.
vmq::Vec2 centreOf(vmq::Node* n) {
    vmq::Rect box = n->getBoundingBox();
    if (vmq::Node* parent = n->getParent())
        box = parent->getNodeToWorldTransform().applyToRect(box);
    return {box.midX(), box.midY()};
}

bool sceneHasRefill(vmq::Node* scene) {
    for (const auto& child : scene->getChildren())
        if (dynamic_cast<BCTL*>(child.get())) return true;
    return false;
}

}  // namespace

class Touch : public Conformance {
  protected:
    // A level whose character rides a ring, past its start panel.
    GameFunc* riding() {
        GameFunc* g = play(2, {kStart, kRing});
        if (!g) return nullptr;
        app.advance(3);
        holdAt(g, 500, 300 + 55);
        g->update(0);
        return g->flying ? nullptr : g;
    }
};

TEST_F(Touch, RoseCounterNeverLaunches) {
    for (bool extreme : {false, true}) {
        store.setBool(savedkey::kMaximum, extreme);
        GameFunc* g = riding();
        ASSERT_NE(g, nullptr);
        vmq::Node* rose = g->hudRoseButton.get();
        ASSERT_NE(rose, nullptr);
        app.tap(centreOf(rose));
        EXPECT_FALSE(g->flying) << "extreme " << extreme;
        EXPECT_TRUE(g->isScheduled("rotatewiteCircle"));
        leave();
    }
}

TEST_F(Touch, HeartCounterOpensTheRefillBoardInNormalModeOnly) {
    GameFunc* g = riding();
    ASSERT_NE(g, nullptr);
    vmq::Node* heart = g->hudHeartButton.get();
    ASSERT_NE(heart, nullptr);
    const vmq::Vec2 at = centreOf(heart);
    app.tap(at);
    app.advance(0.2);  // the press bounce, then the board
    EXPECT_FALSE(g->flying);
    EXPECT_TRUE(sceneHasRefill(g->getParent()));
    leave();

    // In extreme mode the same place is an ordinary tap: a launch.
    store.setBool(savedkey::kMaximum, true);
    g = riding();
    ASSERT_NE(g, nullptr);
    app.tap(at);
    EXPECT_TRUE(g->flying);
    EXPECT_FALSE(sceneHasRefill(g->getParent()));
}

TEST_F(Touch, PauseButtonOpensThePanelAlsoInTheAir) {
    GameFunc* g = riding();
    ASSERT_NE(g, nullptr);
    app.tap(270, 150);
    ASSERT_TRUE(g->flying);
    vmq::Node* pause = g->hudPauseButton.get();
    ASSERT_NE(pause, nullptr);
    app.tap(centreOf(pause));
    app.advance(0.2);
    EXPECT_NE(g->pauseLayer.get(), nullptr);
}
