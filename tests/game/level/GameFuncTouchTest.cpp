// The level's taps, in their order: the pause button (also in the air), the heart counter
// (normal mode only), the rose counter (never a launch), then the launch or the timer start.

#include <gtest/gtest.h>

#include "core/SavedKeys.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/director/Director.h"
#include "menus/startScene.h"
#include "stamina/BCTL.h"
#include "tests/kit/level/LevelTestKit.h"

using namespace leveltest;

namespace {

// Centre of a HUD node on the screen.
vmq::Vec2 screenCentre(vmq::Node* n) {
    const vmq::Rect box =
        n->getParent()->getNodeToWorldTransform().applyToRect(n->getBoundingBox());
    return {box.midX(), box.midY()};
}

}  // namespace

class LevelTouch : public LevelTest {
  protected:
    GameFunc* landed() {
        GameFunc* g = start(2);
        if (!g || !advanceUntil([&] { return !g->state().flying; }, 6)) return nullptr;
        return g;
    }
};

TEST_F(LevelTouch, HudCountersNeverLaunch) {
    GameFunc* g = landed();
    ASSERT_NE(g, nullptr);
    for (vmq::Node* n : {g->state().hudRoseButton.get(), g->state().hudHeartButton.get(),
                         g->state().hudPauseButton.get()}) {
        ASSERT_NE(n, nullptr);
        app.tap(screenCentre(n));
        EXPECT_FALSE(g->state().flying);
        EXPECT_TRUE(g->isScheduled("rotatewiteCircle"));
    }
}

TEST_F(LevelTouch, PauseButtonStillAnswersInFlight) {
    GameFunc* g = landed();
    ASSERT_NE(g, nullptr);
    app.tap(270, 150);
    ASSERT_TRUE(g->state().flying);
    vmq::Node* pause = g->state().hudPauseButton.get();
    ASSERT_NE(pause, nullptr);
    const float before = pause->getScaleX();
    app.tap(screenCentre(pause));
    EXPECT_LT(pause->getScaleX(), before);  // the press animation has begun
    EXPECT_TRUE(g->state().flying);
    app.advance(0.2);
    EXPECT_FLOAT_EQ(pause->getScaleX(), before);
    EXPECT_NE(g->state().pauseLayer.get(), nullptr) << "the press bounce, then the panel";
}

TEST_F(LevelTouch, EffectsOffKeepsTheLevelSilent) {
    startScene::EffectOn = false;
    GameFunc* g = landed();
    startScene::EffectOn = true;
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(app.audio().countOf(vmq::AudioOp::PlayEffect), 0u);
}

TEST_F(LevelTouch, LandingPlaysTheStickEffect) {
    GameFunc* g = landed();
    ASSERT_NE(g, nullptr);
    EXPECT_GE(app.audio().countOf(vmq::AudioOp::PlayEffect), 1u);
}

TEST_F(LevelTouch, HalfGearSafeSideCarriesUnsafeSideKills) {
    // Falling just right of the gear's top; a fall dead on the top reads bearing 0, an edge.
    GameFunc* g = startWith(
        3, {{.kind = ObjectKind::StartWindow, .x = 305, .y = 412, .scale = 0.5f},
            {.kind = ObjectKind::HalfGear, .x = 300, .y = 262, .scale = 1, .rotatetime = 1000}});
    ASSERT_NE(g, nullptr);
    g->state().halfGears[0]->stopAllActions();
    g->state().halfGears[0]->setRotation(270);  // safe half: bearings 270..360 and 0..90, the top
    ASSERT_TRUE(advanceUntil(
        [&] { return !g->state().flying || g->outcome().result != LevelResult::Playing; }, 6));
    EXPECT_EQ(g->outcome().result, LevelResult::Playing);
    EXPECT_FLOAT_EQ(g->state().flightSpeed, 250);

    vmq::Director::instance().popScene();
    app.advance(1.0 / 60);
    g = startWith(
        3, {{.kind = ObjectKind::StartWindow, .x = 305, .y = 412, .scale = 0.5f},
            {.kind = ObjectKind::HalfGear, .x = 300, .y = 262, .scale = 1, .rotatetime = 1000}});
    ASSERT_NE(g, nullptr);
    g->state().halfGears[0]->stopAllActions();
    g->state().halfGears[0]->setRotation(90);  // safe half: bearings 90..270, the bottom
    ASSERT_TRUE(advanceUntil([&] { return g->outcome().result != LevelResult::Playing; }, 6));
    EXPECT_EQ(g->outcome().cause, DeathCause::Gear);
}

TEST_F(LevelTouch, StealthRingHidesItsRider) {
    GameFunc* g =
        startWith(3, {{.kind = ObjectKind::StartWindow, .x = 300, .y = 412, .scale = 0.5f},
                      {.kind = ObjectKind::StealthRing, .x = 300, .y = 262, .scale = 1}});
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(advanceUntil([&] { return !g->state().flying; }, 6));
    EXPECT_EQ(g->state().player->getOpacity(), 30);
    EXPECT_NEAR(g->state().rideStep, 0.8f, 1e-5);
    app.tap(270, 150);
    app.advance(0.1);
    EXPECT_EQ(g->state().player->getOpacity(), 255);
}

TEST_F(LevelTouch, ThrownThingsLeaveAtTheMapEdges) {
    GameFunc* g = startWith(
        3, {{.kind = ObjectKind::StartWindow, .x = 60, .y = 560, .scale = 0.5f},
            {.kind = ObjectKind::NormalRing, .x = 60, .y = 420, .scale = 1, .rotatetime = 1000},
            {.kind = ObjectKind::FlowerWindow, .x = 600, .y = 300, .scale = 1},
            {.kind = ObjectKind::BalloonWindow, .x = 900, .y = 300, .scale = 1}});
    ASSERT_NE(g, nullptr);
    app.advance(0.7);
    EXPECT_TRUE(g->state().thrownThings.empty());
    app.advance(0.1);  // 0.75 s into the window's cycle
    ASSERT_EQ(g->state().thrownThings.size(), 2u);
    EXPECT_LT(g->state().thrownThings[0]->getPosition().y, 278);  // the flower falls
    EXPECT_GT(g->state().thrownThings[1]->getPosition().y, 278);  // the balloon rises
    app.advance(0.65);  // the flower has reached the ground
    ASSERT_EQ(g->state().thrownThings.size(), 1u);
    EXPECT_FLOAT_EQ(g->state().thrownThings[0]->getPosition().x, 900);
    app.advance(0.3);  // the balloon has reached the top of the map
    EXPECT_TRUE(g->state().thrownThings.empty());
    EXPECT_EQ(g->outcome().result, LevelResult::Playing);
}

namespace {

const PlacedObject kRing{
    .kind = ObjectKind::NormalRing, .x = 500, .y = 312, .scale = 1, .rotatetime = 40};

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

class Touch : public LevelTest {
  protected:
    // A level whose character rides a ring, past its start panel.
    GameFunc* riding() {
        GameFunc* g = startWith(2, {kStart, kRing});
        if (!g) return nullptr;
        app.advance(3);
        holdAt(g, 500, 300 + 55);
        g->update(0);
        return g->state().flying ? nullptr : g;
    }
};

TEST_F(Touch, RoseCounterNeverLaunches) {
    for (bool extreme : {false, true}) {
        store.setBool(savedkey::kMaximum, extreme);
        GameFunc* g = riding();
        ASSERT_NE(g, nullptr);
        vmq::Node* rose = g->state().hudRoseButton.get();
        ASSERT_NE(rose, nullptr);
        app.tap(centreOf(rose));
        EXPECT_FALSE(g->state().flying) << "extreme " << extreme;
        EXPECT_TRUE(g->isScheduled("rotatewiteCircle"));
        leave();
    }
}

TEST_F(Touch, HeartCounterOpensTheRefillBoardInNormalModeOnly) {
    GameFunc* g = riding();
    ASSERT_NE(g, nullptr);
    vmq::Node* heart = g->state().hudHeartButton.get();
    ASSERT_NE(heart, nullptr);
    const vmq::Vec2 at = centreOf(heart);
    app.tap(at);
    app.advance(0.2);  // the press bounce, then the board
    EXPECT_FALSE(g->state().flying);
    EXPECT_TRUE(sceneHasRefill(g->getParent()));
    leave();

    // In extreme mode the same place is an ordinary tap: a launch.
    store.setBool(savedkey::kMaximum, true);
    g = riding();
    ASSERT_NE(g, nullptr);
    app.tap(at);
    EXPECT_TRUE(g->state().flying);
    EXPECT_FALSE(sceneHasRefill(g->getParent()));
}
