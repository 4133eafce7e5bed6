// What a display frame shows between fixed steps: every node where it was at the frame's time.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/action/RotateBy.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/SimulatedDisplay.h"
#include "engine/time/MotionClock.h"

namespace {

class DrawBetweenSteps : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = vmq::Scene::create();
        node = vmq::Node::create();
        scene->addChild(node);
        app.run(scene);
    }
    /// Moves the node 1 point every 0.01 s, as the level's motions do.
    void tickAlong() {
        node->schedule([this](float) { node->setPositionX(node->getPositionX() + 1); }, 0.01f,
                       "along");
    }
    vmq::testing::HeadlessApp app;
    vmq::RefPtr<vmq::Scene> scene;
    vmq::RefPtr<vmq::Node> node;
};

TEST_F(DrawBetweenSteps, AHundredthTickMotionMovesEvenlyEveryFrameAtEveryRate) {
    tickAlong();
    for (const double hz : {30.0, 60.0, 120.0, 144.0}) {
        vmq::testing::SimulatedDisplay display(hz);
        display.run(0.5);  // settled
        std::vector<float> moved;
        float last = node->getPoseAt(display.drawTime()).position.x;
        for (int i = 0; i < int(hz); ++i) {
            display.frame();
            const float x = node->getPoseAt(display.drawTime()).position.x;
            moved.push_back(x - last);
            last = x;
        }
        const auto [lo, hi] = std::minmax_element(moved.begin(), moved.end());
        // 100 points a second: the same step every frame (a frame of one or two ticks, or
        // of none, would show 2:1 steps or a still frame).
        EXPECT_NEAR(*lo, 100 / hz, 1e-3) << hz << " Hz";
        EXPECT_NEAR(*hi, 100 / hz, 1e-3) << hz << " Hz";
    }
}

TEST_F(DrawBetweenSteps, ActionsOnTheStepAreDrawnBetweenSteps) {
    node->runAction(vmq::RotateBy::create(10, 600));  // 60 degrees a second
    vmq::testing::SimulatedDisplay display(144);
    display.run(0.25);
    float last = node->getPoseAt(display.drawTime()).rotation;
    for (int i = 0; i < 144; ++i) {
        display.frame();
        const float r = node->getPoseAt(display.drawTime()).rotation;
        EXPECT_NEAR(r - last, 60.0 / 144, 1e-3) << "frame " << i;
        last = r;
    }
}

TEST_F(DrawBetweenSteps, TheDrawnTimeFollowsTheFrameTwoStepsBehind) {
    vmq::testing::SimulatedDisplay display(120);
    display.run(1);
    const double now = vmq::Director::instance().totalTime();
    EXPECT_LE(display.drawTime(), now - 1.0 / 60 + 1e-6);
    EXPECT_GE(display.drawTime(), now - 2.0 / 60 - 1e-6);
}

TEST_F(DrawBetweenSteps, WhatChangesWhileTimeStandsStillOrBeforeTheFirstDrawShowsAtOnce) {
    vmq::testing::SimulatedDisplay display(144);
    // Placed and moved before it was ever drawn: no trail from where it was made.
    auto fresh = vmq::Node::create();
    scene->addChild(fresh);
    fresh->setPosition(100, 100);
    display.frame();
    EXPECT_EQ(fresh->getPoseAt(display.drawTime()).position, (vmq::Vec2{100, 100}));

    display.run(0.5);
    vmq::Director::instance().pause();
    node->setPosition(50, 0);  // a touch while paused
    display.frame();
    EXPECT_EQ(node->getPoseAt(display.drawTime()).position, (vmq::Vec2{50, 0}));
    vmq::Director::instance().resume();
    display.frame();
    EXPECT_EQ(node->getPoseAt(display.drawTime()).position, (vmq::Vec2{50, 0}))
        << "resuming does not draw it back where it was";
}

TEST_F(DrawBetweenSteps, AHeadlessFrameDrawsTheStateAsItIs) {
    tickAlong();
    app.advance(0.5);
    // stepFrame (headless runs, tests, screenshots) shows the state the steps left.
    EXPECT_EQ(node->getPoseAt(vmq::MotionClock::drawTime()).position, node->getPosition());
}

}  // namespace
