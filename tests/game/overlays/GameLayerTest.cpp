/*
 * Checks the level's HUD: its rose counts, hearts and countdown, and how they follow the save and
 * the static flags while time runs. Each test fills the store and the flags, calls show() to put a
 * GameLayer on a running scene, then advances time and reads labels and stored values. The stored
 * clock holds the whole time left until all six hearts are back, at three minutes a heart, while
 * the label shows only the time to the next heart. Changes raised through the startScene flags are
 * picked up at the one-second tick, in extreme mode too, where no countdown is shown.
 */
#include "overlays/GameLayer.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/SaveStore.h"
#include "core/SavedKeys.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/testing/HeadlessApp.h"
#include "level/GameFunc.h"
#include "menus/startScene.h"
#include "tests/kit/stamina/FakeWallClock.h"
#include "tests/kit/stamina/StoredClock.h"

namespace sk = savedkey;

namespace {

class GameLayerTest : public ::testing::Test {
  protected:
    vmq::testing::HeadlessApp app;
    kit::ScopedWallClock wall;
    SaveStore& store = currentSaveStore();
    GameLayer* hud = nullptr;

    // The flags and rose counts are static and outlive a test, so each one starts from cleared
    // values.
    void SetUp() override {
        GameFunc::getrose = 0;
        GameFunc::rosenum = 0;
        startScene::refreshTL = startScene::isFull = false;
        startScene::refreshMG = startScene::backToSelect = false;
    }

    /// A full save made now with `minutes`:`seconds` remaining, as a level start leaves it.
    void savedNow(int minutes, int seconds, int hearts) {
        kit::storeRunningClock(store, wall.now(), minutes, seconds);
        store.setInteger(sk::kTl, hearts);
    }

    void show() {
        auto scene = vmq::Scene::create();
        auto layer = GameLayer::create();
        ASSERT_TRUE(layer);
        // The scene keeps the layer alive after the local reference ends; hud is a plain pointer
        // into it. Values the HUD should load have to be stored before this helper runs.
        hud = layer.get();
        scene->addChild(layer, 1);
        app.run(scene);
    }

    bool showsHearts(int n) const {
        // The sprite is tested first because extreme mode has none. Frames are compared by
        // pointer, so a match means the very frame the cache holds for that heart count.
        return hud->widgets().heartSprite && hud->widgets().heartSprite->isVisible() &&
               hud->widgets().heartSprite->getSpriteFrame().get() ==
                   vmq::SpriteFrameCache::instance().getSpriteFrame(fmt::format("heart{}.png", n));
    }
};

TEST_F(GameLayerTest, NormalModeShowsRosesHeartsAndCountdown) {
    store.setInteger(sk::kMeigui, 17);
    GameFunc::getrose = 3;
    GameFunc::rosenum = 5;
    // 9:00 is three full heart times, so the label starts at 3:00 beside the stored 2 hearts. One
    // second later 8:59 remains: three hearts are still missing, which leaves 3 of 6, and the next
    // is 2:59 away.
    savedNow(9, 0, 2);
    show();
    EXPECT_EQ(hud->widgets().roseLabel->getString(), "17");
    EXPECT_EQ(hud->widgets().levelRoseLabel->getString(), "3");
    EXPECT_EQ(hud->widgets().levelRoseTotalLabel->getString(), "5");
    ASSERT_TRUE(hud->widgets().heartCounter);
    ASSERT_TRUE(hud->widgets().clockLabel);
    EXPECT_EQ(hud->widgets().clockLabel->getString(), "3:00");
    EXPECT_TRUE(showsHearts(2));
    EXPECT_FALSE(hud->widgets().runCounter);

    app.advance(1.0);
    EXPECT_EQ(hud->widgets().clockLabel->getString(), "2:59");
    EXPECT_TRUE(showsHearts(3));
    // The tick also writes the time back: the whole minutes left go to the store as 8, and the
    // seconds as 59.
    EXPECT_EQ(store.getInteger(sk::kCountMin, -1), 8);
    EXPECT_EQ(store.getInteger(sk::kCSec, -1), 59);
}

TEST_F(GameLayerTest, ClockSitsBelowTheHeartsByItsOwnLineHeight) {
    savedNow(9, 0, 2);
    show();
    ASSERT_TRUE(hud->widgets().clockLabel && hud->widgets().heartSprite &&
                hud->widgets().heartCounter);
    const float W = vmq::Director::instance().visibleSize().width;
    // Hearts at a third of the width and the clock at 0.4 of it, so the clock stands to the right
    // of the hearts.
    EXPECT_FLOAT_EQ(hud->widgets().heartSprite->getPosition().x, W / 3);
    EXPECT_FLOAT_EQ(hud->widgets().heartSprite->getPosition().y,
                    hud->widgets().heartCounter->getPosition().y - 1);
    EXPECT_FLOAT_EQ(hud->widgets().clockLabel->getScale(), 0.2f);
    EXPECT_FLOAT_EQ(hud->widgets().clockLabel->getPosition().x, W / 2.5f);
    EXPECT_FLOAT_EQ(hud->widgets().clockLabel->getPosition().y,
                    hud->widgets().heartSprite->getPosition().y);  // on the hearts' line
}

TEST_F(GameLayerTest, FullClockLoadsAsDigitsAndDoesNotTick) {
    // A level opened without spending (a full clock): the loaded countdown shows as digits,
    // and a full clock does not tick, so it stays so.
    show();
    ASSERT_TRUE(hud->widgets().clockLabel);
    EXPECT_EQ(hud->widgets().clockLabel->getString(), "0:00");
    EXPECT_TRUE(showsHearts(6));
    app.advance(3.0);
    EXPECT_EQ(hud->widgets().clockLabel->getString(), "0:00");
    EXPECT_TRUE(showsHearts(6));
}

TEST_F(GameLayerTest, PickedRoseShowsAtNextFrameAndSavedRosesAtNextTick) {
    store.setInteger(sk::kMeigui, 17);
    GameFunc::rosenum = 5;
    savedNow(3, 0, 5);
    show();
    // The level's own count comes from the static and is redrawn each frame. The purse comes from
    // the save and waits for the flag to be handled at the tick, which is why it still reads 17
    // after one frame.
    GameFunc::getrose = 1;
    store.setInteger(sk::kMeigui, 18);
    startScene::refreshMG = true;
    app.frames(1);
    EXPECT_EQ(hud->widgets().levelRoseLabel->getString(), "1");
    EXPECT_EQ(hud->widgets().roseLabel->getString(), "17");
    app.advance(1.0);
    EXPECT_EQ(hud->widgets().roseLabel->getString(), "18");
    EXPECT_FALSE(startScene::refreshMG);
}

TEST_F(GameLayerTest, BoughtHeartNearFullFillsTheClock) {
    store.setInteger(sk::kMeigui, 40);
    // A bought heart takes three minutes off the clock. Only 2:10 is left, so the clock stops at
    // zero instead of going negative, and the price of 20 roses takes the purse from 40 to 20.
    savedNow(2, 10, 5);
    show();
    startScene::refreshTL = true;
    app.advance(1.0);
    EXPECT_FALSE(startScene::refreshTL);
    // A clock that fills up while the HUD is running shows this word, unlike one that was already
    // full when loaded, which shows digits.
    EXPECT_EQ(hud->widgets().clockLabel->getString(), "满");
    EXPECT_TRUE(showsHearts(6));
    EXPECT_EQ(hud->widgets().roseLabel->getString(), "20");
    EXPECT_EQ(store.getInteger(sk::kMeigui, -1), 20);
    EXPECT_EQ(store.getInteger(sk::kCountMin, -1), 0);
}

TEST_F(GameLayerTest, BackToSelectOnlyRefreshesRosesAndStaysSet) {
    store.setInteger(sk::kMeigui, 3);
    savedNow(6, 0, 3);
    show();
    store.setInteger(sk::kMeigui, 9);
    startScene::backToSelect = true;
    app.advance(1.0);
    EXPECT_EQ(hud->widgets().roseLabel->getString(), "9");
    // The HUD reads this flag without clearing it, unlike refreshTL and refreshMG, so it is still
    // set for other code that looks at it.
    EXPECT_TRUE(startScene::backToSelect);
}

TEST_F(GameLayerTest, RefundUnderTheWinPanelResynchronisesInsteadOfCountingBelowZero) {
    savedNow(4, 30, 4);
    show();
    app.advance(1.0);
    // 4:30 is one whole heart time plus 1:30, and one tick makes that 1:29.
    ASSERT_EQ(hud->widgets().clockLabel->getString(), "1:29");
    // The win panel credits time away and refunds a heart: the stored clock is full.
    store.setInteger(sk::kCountMin, -2);
    // 120 seconds outlast the 1:29 on the label, so the HUD's copy reaches the end of a heart and
    // has to meet the changed store.
    for (int i = 0; i < 120; ++i) app.advance(1.0);
    EXPECT_EQ(hud->widgets().clockLabel->getString(), "满");
    EXPECT_TRUE(showsHearts(6));
    EXPECT_GE(hud->clockCopy().countmin, 0);
}

TEST_F(GameLayerTest, ExtremeModeShowsTheRunNumberAndNoClock) {
    store.setBool(sk::kMaximum, true);
    store.setInteger(sk::kMaximumDanqianguoguanshu, 2);
    show();
    ASSERT_TRUE(hud->widgets().runNumber);
    // The stored number counts levels already passed, so the label shows one more: 2 stored gives
    // 3.
    EXPECT_EQ(hud->widgets().runNumber->getString(), "3");
    EXPECT_FALSE(hud->widgets().heartCounter);
    EXPECT_FALSE(hud->widgets().heartSprite);
    EXPECT_FALSE(hud->widgets().clockLabel);
    app.advance(2.0);
    // Zero is the default for both reads, so this holds when the keys were never written as well
    // as when they are zero.
    EXPECT_FALSE(store.getInteger(sk::kCMin, 0) != 0 || store.getInteger(sk::kCSec, 0) != 0)
        << "no clock ticks in extreme mode";
}

TEST_F(GameLayerTest, ExtremeModeBoughtHeartLandsOnTheStoredClock) {
    store.setBool(sk::kMaximum, true);
    store.setInteger(sk::kMeigui, 150);
    savedNow(7, 10, 3);
    show();
    startScene::refreshTL = true;
    app.advance(1.0);
    EXPECT_FALSE(startScene::refreshTL);
    // One heart takes three minutes off: 7:10 becomes 4:10. The seconds stay at 10 although a
    // second has passed, since this mode runs no countdown. The purse pays 20, from 150 to 130.
    EXPECT_EQ(store.getInteger(sk::kCountMin, -1), 4);
    EXPECT_EQ(store.getInteger(sk::kCountSec, -1), 10);
    EXPECT_EQ(store.getInteger(sk::kMeigui, -1), 130);
    EXPECT_EQ(hud->widgets().roseLabel->getString(), "130");

    // The full refill is a separate request: it empties the clock whatever is left on it and costs
    // 100 roses, from 130 to 30.
    startScene::isFull = true;
    app.advance(1.0);
    EXPECT_FALSE(startScene::isFull);
    EXPECT_EQ(store.getInteger(sk::kCountMin, -1), 0);
    EXPECT_EQ(store.getInteger(sk::kMeigui, -1), 30);
}

}  // namespace

namespace {

// What the level must show under the HUD: a counter over it fades, with its text, and comes
// back once it is clear; counters over nothing stay solid.
TEST_F(GameLayerTest, ACounterOverTheCharacterOrARoseLetsItShowThrough) {
    show();
    // The counter's box is relative to the HUD, so it is turned into world coordinates, the space
    // in which the watched boxes are given.
    vmq::Rect watched =
        hud->getNodeToWorldTransform().applyToRect(hud->widgets().roseCounter->getBoundingBox());
    watched = {watched.midX(), watched.midY(), 4, 4};  // a rose under the purse
    // The callback captures the box by reference, so moving it later needs no second call to
    // watchUnder.
    hud->watchUnder([&watched] { return std::vector<vmq::Rect>{watched}; });
    // Leaves time for the fade to end; the opacity is compared exactly, so a half-finished fade
    // would fail.
    app.advance(0.3);
    EXPECT_EQ(hud->widgets().roseCounter->getOpacity(), GameLayer::kSeeThrough);
    EXPECT_EQ(hud->widgets().roseLabel->getOpacity(), GameLayer::kSeeThrough);
    // Fading is decided for each counter on its own: those with nothing beneath them keep full
    // opacity.
    EXPECT_EQ(hud->widgets().heartCounter->getOpacity(), 255);
    EXPECT_EQ(hud->widgets().levelRoseCounter->getOpacity(), 255);
    watched = {270, 100, 4, 4};  // scrolled away, under nothing
    app.advance(0.3);
    EXPECT_EQ(hud->widgets().roseCounter->getOpacity(), 255);
    EXPECT_EQ(hud->widgets().roseLabel->getOpacity(), 255);
}

}  // namespace
