#include <gtest/gtest.h>

#include "core/RoseCount.h"
#include "core/SavedKeys.h"
#include "menus/startScene.h"
#include "overlays/GameLayer.h"
#include "stamina/BCTL.h"
#include "stamina/RoseFeedback.h"
#include "tests/kit/overlays/PanelTestKit.h"

using namespace paneltest;
namespace sk = savedkey;

class RefillPanel : public PanelTest {
  protected:
    BCTL* open() {
        if (!app.scene()) pushBelow();
        auto refill = BCTL::create();
        app.scene()->addChild(refill);
        app.advance(0.2);  // slid in
        return refill;
    }
    // A stand-in level scene with the HUD over it, as a level scene holds it; returns the HUD.
    GameLayer* hudOverStandIn() {
        RoseCount::getrose = RoseCount::rosenum = 0;  // a level without roses
        vmq::RefPtr<GameLayer> hud = GameLayer::create();
        if (!hud) return nullptr;
        openLevelStandIn()->addChild(hud);
        return hud.get();
    }
};

TEST_F(RefillPanel, SlidesInCentredAndSwallowsTouches) {
    BCTL* p = open();
    EXPECT_NEAR(p->widgets().board->getPosition().y, app.director().visibleSize().height / 2, 0.01);
    bool heard = false;
    auto behind = vmq::EventListenerTouchOneByOne::create();
    behind->onTouchBegan = [&](const vmq::Touch&) { return heard = true; };
    app.director().eventDispatcher().addFixedPriority(behind, 1);
    app.tap(20, 20);
    EXPECT_FALSE(heard);
}

TEST_F(RefillPanel, RequestsFollowTheStoredClockAndRoses) {
    const struct {
        int countmin, countsec, roses;
        bool addOne;  // press add-one (else fill)
        bool refreshTL, isFull;
    } cases[] = {
        {0, 0, 500, true, false, false},    // full clock: nothing
        {0, 0, 500, false, false, false},   // full clock: nothing
        {2, 0, 500, true, false, false},    // 2:00 exactly: refused this second
        {2, 1, 500, true, true, false},     // 2:01: accepted
        {0, 30, 500, false, false, false},  // 0:30: fill refused
        {0, 30, 500, true, true, false},    // 0:30: add one accepted
        {7, 10, 100, false, false, true},   // fill with exactly 100
        {7, 10, 19, true, false, false},    // too few roses for one heart
        {7, 10, 99, false, false, false},   // too few roses to fill
    };
    for (const auto& c : cases) {
        startScene::refreshTL = startScene::isFull = false;
        store.setInteger(sk::kCountMin, c.countmin);
        store.setInteger(sk::kCountSec, c.countsec);
        store.setInteger(sk::kMeigui, c.roses);
        BCTL* p = open();
        tapOn(c.addOne ? p->widgets().addOneButton : p->widgets().fillButton);
        app.advance(0.15);
        EXPECT_EQ(startScene::refreshTL, c.refreshTL) << c.countmin << ":" << c.countsec;
        EXPECT_EQ(startScene::isFull, c.isFull) << c.countmin << ":" << c.countsec;
        // The panel itself changes nothing saved.
        EXPECT_EQ(store.getInteger(sk::kMeigui, 0), c.roses);
        EXPECT_EQ(store.getInteger(sk::kCountMin, 0), c.countmin);
        p->removeFromParent();
    }
}

TEST_F(RefillPanel, TooFewRosesShakesTheButtonAndLeavesItWhereItWas) {
    store.setInteger(sk::kCountMin, 7);
    store.setInteger(sk::kCountSec, 10);
    store.setInteger(sk::kMeigui, 5);
    vmq::MenuItemSprite* addOne = open()->widgets().addOneButton;
    const vmq::Vec2 at = addOne->getPosition();
    tapOn(addOne);
    app.advance(0.15);
    EXPECT_GT(addOne->getNumberOfRunningActions(), 0u);
    app.advance(0.5);
    EXPECT_FLOAT_EQ(addOne->getPosition().x, at.x);
    EXPECT_FALSE(startScene::refreshTL);
}

TEST_F(RefillPanel, TwoPressesInOneSecondBuyOneHeartOverALevel) {
    storeClock(7, 10);
    store.setInteger(sk::kMeigui, 100);
    ASSERT_NE(hudOverStandIn(), nullptr);
    auto refill = BCTL::create();
    app.scene()->addChild(refill);
    app.advance(0.2);
    // Both presses fall between two ticks of the HUD's clock.
    tapOn(refill->widgets().addOneButton);
    app.advance(0.15);
    tapOn(refill->widgets().addOneButton);
    app.advance(0.15);
    EXPECT_TRUE(startScene::refreshTL);
    app.advance(1.0);
    EXPECT_FALSE(startScene::refreshTL);
    EXPECT_EQ(store.getInteger(sk::kMeigui, 0), 80);
}

TEST_F(RefillPanel, ClosingSlidesOutAndRemovesItOnce) {
    BCTL* p = open();
    vmq::RefPtr<BCTL> keep = p;
    tapOn(p->widgets().closeButton);
    tapOn(p->widgets().closeButton);
    app.advance(0.3);
    EXPECT_EQ(keep->getParent(), nullptr);
    EXPECT_FALSE(app.director().isPaused());
}

// The HUD's heart counter opens the board after its press; a second tap during that press used
// to open a second board over the first.
TEST_F(RefillPanel, HudHeartsTappedTwiceQuicklyOpenOneBoard) {
    pushBelow();
    GameFunc* level = startLevel(3, winnableLevel());
    ASSERT_NE(level, nullptr);
    app.advance(1.3);
    vmq::Node* hearts = level->state().hudHeartButton.get();
    ASSERT_NE(hearts, nullptr);
    tapOn(hearts);
    app.advance(0.05);
    tapOn(hearts);
    app.advance(0.5);
    EXPECT_EQ(count<BCTL>(), 1);
}

// "+1" with too few roses: the rose counter of the screen below flashes and the refusal sound
// says no; an accepted heart is confirmed with the purchase sound. Either way the press itself
// is heard first. Nothing is saved by the board.
TEST_F(RefillPanel, TooFewRosesFlashTheCounterBelowAndABoughtHeartIsConfirmed) {
    const struct {
        int roses;
        const char* sound;
        vmq::Color3B counter;
        bool requested;
    } cases[] = {
        {19, "res/audio/ui_refuse.wav", rosefeedback::kRefused, false},
        {20, "res/audio/ui_buy.wav", rosefeedback::kPlain, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.roses);
        app.director().reset();
        startScene::refreshTL = false;
        store.setInteger(sk::kMeigui, c.roses);
        storeClock(5, 30);
        vmq::Scene* screen = pushBelow();
        vmq::RefPtr<vmq::Sprite> counter = vmq::Sprite::create("image/stage/btnRoseCount.png");
        counter->setName(rosefeedback::kCounterName);
        screen->addChild(counter);
        BCTL* p = open();
        app.audio().clear();
        p->addoneCallback(nullptr);
        app.advance(0.12);  // the press, then the answer
        EXPECT_EQ(app.audio().countOf(vmq::AudioOp::PlayEffect, c.sound), 1u);
        EXPECT_EQ(app.audio().countOf(vmq::AudioOp::PlayEffect, "res/audio/ui_button.wav"), 1u);
        EXPECT_EQ(counter->getColor(), c.counter);
        EXPECT_EQ(startScene::refreshTL, c.requested);
        EXPECT_EQ(store.getInteger(sk::kMeigui, -1), c.roses);
        app.advance(0.5);
        EXPECT_EQ(counter->getColor(), rosefeedback::kPlain);
        EXPECT_EQ(p->widgets().addOneButton->getColor(), rosefeedback::kPlain);
    }
    startScene::refreshTL = false;
}

// The screens name their rose counter so a board over them finds it.
TEST_F(RefillPanel, TheHudNamesItsRoseCounter) {
    GameLayer* hud = hudOverStandIn();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(rosefeedback::counterIn(app.scene()), hud->widgets().roseCounter);
}
