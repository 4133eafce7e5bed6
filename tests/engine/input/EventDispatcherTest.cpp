/*
 * Sends taps, drags and a back key into a headless app and checks who hears them and in what
 * order. The fixture runs one scene, and its helper adds layers whose listeners write to a shared
 * log, so most tests set up a few layers, tap and compare the log. Depth in the scene, swallowing,
 * fixed priorities, visibility and covering scenes are varied in turn. The menu tests then go
 * through the same touch path and count callbacks as well.
 */
#include "engine/input/EventDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/HeadlessApp.h"

namespace {

using vmq::RefPtr;

class TouchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = vmq::Scene::create();
        app.run(scene);
    }
    // A layer whose listener logs its name and claims (and maybe swallows) every touch.
    RefPtr<vmq::Layer> listening(const std::string& name, bool claims, bool swallows, int z,
                                 vmq::Node* parent = nullptr) {
        auto l = vmq::Layer::create();
        auto t = vmq::EventListenerTouchOneByOne::create();
        t->setSwallowTouches(swallows);
        // The name and the answer are copied into the closure, since the touch arrives long after
        // this helper has returned. Returning false refuses the touch, and such a listener logs no
        // "ended" later.
        t->onTouchBegan = [this, name, claims](const vmq::Touch&) {
            log.push_back(name + ":began");
            return claims;
        };
        t->onTouchEnded = [this, name](const vmq::Touch& touch) {
            log.push_back(name + ":ended");
            last = touch.location();
        };
        l->addTouchListener(t);
        (parent ? parent : scene.get())->addChild(l, z);
        return l;
    }
    // Members are destroyed in reverse order, so the scene reference is let go while the app still
    // exists.
    vmq::testing::HeadlessApp app;
    RefPtr<vmq::Scene> scene;
    std::vector<std::string> log;
    vmq::Vec2 last;
};

TEST_F(TouchTest, TopmostDrawnHearsFirstAndSwallowingStopsTheTouch) {
    listening("bottom", true, false, 0);
    listening("top", true, true, 2);
    // Added second but drawn highest, so the expected order can't come from the order of adding.
    // It claims and swallows, which is why neither "middle" nor "bottom" appears in the log.
    listening("middle", true, false, 1);
    app.tap(10, 20);
    EXPECT_EQ(log, (std::vector<std::string>{"top:began", "top:ended"}));
    EXPECT_EQ(last, (vmq::Vec2{10, 20}));
}

TEST_F(TouchTest, ClaimingWithoutSwallowingLetsListenersBelowHearToo) {
    listening("bottom", true, false, 0);
    listening("top", true, false, 2);
    // Sits between the two others at z 1. Its "began" is logged, but as it returns false there is
    // no "refuses:ended" and the touch still goes on down to "bottom".
    listening("refuses", false, true, 1);  // swallows only what it claims
    app.tap(10, 20);
    EXPECT_EQ(log, (std::vector<std::string>{"top:began", "refuses:began", "bottom:began",
                                             "top:ended", "bottom:ended"}));
}

TEST_F(TouchTest, ChildrenAboveTheirParentHearFirst) {
    auto parent = listening("parent", true, false, 0);
    listening("child", true, false, 0, parent.get());
    // A negative z draws this child behind its own parent, so it hears the touch after the parent.
    // None of the three swallows, otherwise the later ones would be missing from the log.
    listening("behind", true, false, -1, parent.get());
    app.tap(1, 1);
    EXPECT_EQ(log[0], "child:began");
    EXPECT_EQ(log[1], "parent:began");
    EXPECT_EQ(log[2], "behind:began");
}

TEST_F(TouchTest, FixedPrioritiesGoAroundTheSceneGraph) {
    listening("graph", true, false, 0);
    // Priority 5 is registered before -3, so the order seen must come from the numbers: negative
    // before the scene graph, positive after it. Both refuse the touch, which leaves "graph:ended"
    // as the sole ending.
    for (int p : {5, -3}) {
        auto t = vmq::EventListenerTouchOneByOne::create();
        t->onTouchBegan = [this, p](const vmq::Touch&) {
            log.push_back("fixed" + std::to_string(p));
            return false;
        };
        vmq::Director::instance().eventDispatcher().addFixedPriority(t, p);
    }
    app.tap(1, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"fixed-3", "graph:began", "fixed5", "graph:ended"}));
}

TEST_F(TouchTest, ListenersOfNodesNotRunningOrHiddenHearNothing) {
    // Both silent layers lie above "live" and would claim and swallow. Had either heard the tap,
    // "live" would have logged nothing.
    auto hidden = listening("hidden", true, true, 3);
    hidden->setVisible(false);
    // Removed without cleanup: the layer has left the running scene but was not torn down, and the
    // local reference keeps it alive during the tap.
    auto gone = listening("gone", true, true, 2);
    gone->removeFromParent(false);
    listening("live", true, false, 1);
    app.tap(1, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"live:began", "live:ended"}));
}

TEST_F(TouchTest, ACoveredSceneHearsNothingButItsOptedOutNodeStillDoes) {
    listening("covered", true, false, 0);
    auto keeper = listening("keeper", true, false, 1);
    keeper->setPausedWhenCovered(false);
    auto top = vmq::Scene::create();
    // Running a second scene puts it on top of the first, which stays underneath. The keeper asked
    // not to be paused when covered, so it still gets both halves of the tap.
    app.run(top);
    app.tap(1, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"keeper:began", "keeper:ended"}));
}

TEST_F(TouchTest, TouchesArriveWhileTheDirectorIsPaused) {
    listening("l", true, false, 0);
    vmq::Director::instance().pause();
    app.tap(1, 1);
    EXPECT_EQ(log.size(), 2u);
    // The director is a single shared instance, so the pause is undone here.
    vmq::Director::instance().resume();
}

TEST_F(TouchTest, MenuItemsActivateOnReleaseOverThemAndShowTheirSelectedPicture) {
    auto tex = vmq::Texture::createBlank(40, 20, "button");
    // Both sprites share one texture, so the test tells the pictures apart by which of them is
    // visible.
    auto normal = vmq::Sprite::createWithTexture(tex);
    auto pressed = vmq::Sprite::createWithTexture(tex);
    int clicks = 0;
    vmq::Ref* sender = nullptr;
    auto item = vmq::MenuItemSprite::create(normal, pressed, [&](vmq::Ref* s) {
        ++clicks;
        sender = s;
    });
    item->setPosition(100, 100);  // covers 80..120 × 90..110
    auto menu = vmq::Menu::create({item});
    listening("below", true, false, 0);
    scene->addChild(menu, 1);
    app.touchDown(100, 100);
    app.frames(1);
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(pressed->isVisible());
    EXPECT_FALSE(normal->isVisible());
    // One unit away from the press but still inside the item's box, so it counts as a click.
    app.touchUp(101, 101);
    app.frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sender, item.get());
    EXPECT_TRUE(normal->isVisible());
    EXPECT_TRUE(log.empty());  // the menu swallowed it

    // Pressed on the item, dragged off and released outside 80..120 × 90..110: the count must stay
    // at 1.
    app.touchDown(100, 100);
    app.touchMove(200, 200);
    app.touchUp(200, 200);
    app.frames(1);
    EXPECT_EQ(clicks, 1);  // released away from the item

    app.tap(10, 10);  // misses the item: the layer below hears it
    // Exactly one "began" and one "ended" since the start, so the drag above did not reach the
    // layer either.
    EXPECT_EQ(log.size(), 2u);

    item->setEnabled(false);
    app.tap(100, 100);
    EXPECT_EQ(clicks, 1);
}

TEST_F(TouchTest, ReplacingTheNormalPictureKeepsTheItemWorking) {
    auto item = vmq::MenuItemSprite::create(
        vmq::Sprite::createWithTexture(vmq::Texture::createBlank(10, 10, "a")), nullptr, nullptr);
    int clicks = 0;
    item->setCallback([&](vmq::Ref*) { ++clicks; });
    item->setPosition(50, 50);
    auto bigger = vmq::Sprite::createWithTexture(vmq::Texture::createBlank(60, 60, "b"));
    // At (50, 50) the old 10 × 10 picture covers 45..55 and the new one 20..80 on both axes. The
    // item must take the new size, and a child count of one shows that the old picture was taken
    // out.
    item->setNormalImage(bigger);
    EXPECT_EQ(item->getContentSize(), (vmq::Size{60, 60}));
    EXPECT_EQ(item->getChildrenCount(), 1u);
    scene->addChild(vmq::Menu::create({item}));
    app.tap(75, 75);  // inside the new picture only
    EXPECT_EQ(clicks, 1);
}

// The pop happens inside the delivery of the touch, while the menu that called back belongs to the
// scene being left. Afterwards the first scene must be back on top and running again.
TEST_F(TouchTest, AMenuCallbackMayPopItsOwnScene) {
    auto item = vmq::MenuItemSprite::create(
        vmq::Sprite::createWithTexture(vmq::Texture::createBlank(40, 40, "a")), nullptr,
        [&](vmq::Ref*) { vmq::Director::instance().popScene(); });
    item->setPosition(50, 50);
    auto top = vmq::Scene::create();
    top->addChild(vmq::Menu::create({item}));
    app.run(top);
    app.tap(50, 50);
    EXPECT_EQ(vmq::Director::instance().runningScene(), scene.get());
    EXPECT_TRUE(scene->isRunning());
}

TEST_F(TouchTest, TheBackKeyReachesKeyListeners) {
    std::vector<std::string> keys;
    auto l = vmq::EventListenerKeyboard::create();
    l->onKeyPressed = [&](vmq::KeyCode k) {
        keys.push_back(k == vmq::KeyCode::Back ? "down" : "?");
    };
    l->onKeyReleased = [&](vmq::KeyCode k) {
        keys.push_back(k == vmq::KeyCode::Back ? "up" : "?");
    };
    scene->addKeyListener(l);
    // One call plays both the press and the release. A wrong key code would show up as "?" in the
    // list.
    app.key(vmq::KeyCode::Back);
    EXPECT_EQ(keys, (std::vector<std::string>{"down", "up"}));
}

}  // namespace
