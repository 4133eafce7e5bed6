/*
 * Puts a sprite into a running headless scene, gives it a one-second MoveBy and steps that second:
 * it must end at x 60 with the finished action removed.
 */
#include <gtest/gtest.h>

#include "engine/action/MoveBy.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/HeadlessApp.h"

TEST(HeadlessSmoke, SceneRunsAndActionMoves) {
    vmq::testing::HeadlessApp app;
    auto scene = vmq::Scene::create();
    auto layer = vmq::Layer::create();
    auto s = vmq::Sprite::create("missing.png");
    layer->addChild(s);
    scene->addChild(layer);
    app.run(scene);
    s->runAction(vmq::MoveBy::create(1.0f, {60, 0}));
    app.advance(1.0);
    EXPECT_FLOAT_EQ(s->getPositionX(), 60);
    EXPECT_EQ(s->getNumberOfRunningActions(), 0);
}
