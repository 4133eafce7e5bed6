#include <gtest/gtest.h>

#include "LevelTestKit.h"
#include "app/SavedKeys.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/director/Director.h"
#include "menus/startScene.h"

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
        if (!g || !advanceUntil([&] { return !g->flying; }, 6)) return nullptr;
        return g;
    }
};

TEST_F(LevelTouch, HudCountersNeverLaunch) {
    GameFunc* g = landed();
    ASSERT_NE(g, nullptr);
    for (vmq::Node* n :
         {g->hudRoseButton.get(), g->hudHeartButton.get(), g->hudPauseButton.get()}) {
        ASSERT_NE(n, nullptr);
        app.tap(screenCentre(n));
        EXPECT_FALSE(g->flying);
        EXPECT_TRUE(g->isScheduled("rotatewiteCircle"));
    }
}

TEST_F(LevelTouch, PauseButtonStillAnswersInFlight) {
    GameFunc* g = landed();
    ASSERT_NE(g, nullptr);
    app.tap(270, 150);
    ASSERT_TRUE(g->flying);
    vmq::Node* pause = g->hudPauseButton.get();
    ASSERT_NE(pause, nullptr);
    const float before = pause->getScaleX();
    app.tap(screenCentre(pause));
    EXPECT_LT(pause->getScaleX(), before);  // the press animation has begun
    EXPECT_TRUE(g->flying);
    app.advance(0.2);
    EXPECT_FLOAT_EQ(pause->getScaleX(), before);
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
    GameFunc* g = startWith(3, {{.type = 25, .x = 305, .y = 412, .scale = 0.5f},
                                {.type = 7, .x = 300, .y = 262, .scale = 1, .rotatetime = 1000}});
    ASSERT_NE(g, nullptr);
    g->halfGears[0]->stopAllActions();
    g->halfGears[0]->setRotation(270);  // safe half: bearings 270..360 and 0..90, the top
    ASSERT_TRUE(
        advanceUntil([&] { return !g->flying || g->outcome().result != LevelResult::Playing; }, 6));
    EXPECT_EQ(g->outcome().result, LevelResult::Playing);
    EXPECT_FLOAT_EQ(g->flightSpeed, 250);

    vmq::Director::instance().popScene();
    app.advance(1.0 / 60);
    g = startWith(3, {{.type = 25, .x = 305, .y = 412, .scale = 0.5f},
                      {.type = 7, .x = 300, .y = 262, .scale = 1, .rotatetime = 1000}});
    ASSERT_NE(g, nullptr);
    g->halfGears[0]->stopAllActions();
    g->halfGears[0]->setRotation(90);  // safe half: bearings 90..270, the bottom
    ASSERT_TRUE(advanceUntil([&] { return g->outcome().result != LevelResult::Playing; }, 6));
    EXPECT_EQ(g->outcome().cause, DeathCause::Gear);
}

TEST_F(LevelTouch, StealthRingHidesItsRider) {
    GameFunc* g = startWith(3, {{.type = 25, .x = 300, .y = 412, .scale = 0.5f},
                                {.type = 9, .x = 300, .y = 262, .scale = 1}});
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(advanceUntil([&] { return !g->flying; }, 6));
    EXPECT_EQ(g->player->getOpacity(), 30);
    EXPECT_NEAR(g->rideStep, 0.8f, 1e-5);
    app.tap(270, 150);
    app.advance(0.1);
    EXPECT_EQ(g->player->getOpacity(), 255);
}

TEST_F(LevelTouch, ThrownThingsLeaveAtTheMapEdges) {
    GameFunc* g = startWith(3, {{.type = 25, .x = 60, .y = 560, .scale = 0.5f},
                                {.type = 0, .x = 60, .y = 420, .scale = 1, .rotatetime = 1000},
                                {.type = 15, .x = 600, .y = 300, .scale = 1},
                                {.type = 20, .x = 900, .y = 300, .scale = 1}});
    ASSERT_NE(g, nullptr);
    app.advance(0.7);
    EXPECT_TRUE(g->thrownThings.empty());
    app.advance(0.1);  // 0.75 s into the window's cycle
    ASSERT_EQ(g->thrownThings.size(), 2u);
    EXPECT_LT(g->thrownThings[0]->getPosition().y, 278);  // the flower falls
    EXPECT_GT(g->thrownThings[1]->getPosition().y, 278);  // the balloon rises
    app.advance(0.65);                                    // the flower has reached the ground
    ASSERT_EQ(g->thrownThings.size(), 1u);
    EXPECT_FLOAT_EQ(g->thrownThings[0]->getPosition().x, 900);
    app.advance(0.3);  // the balloon has reached the top of the map
    EXPECT_TRUE(g->thrownThings.empty());
    EXPECT_EQ(g->outcome().result, LevelResult::Playing);
}
