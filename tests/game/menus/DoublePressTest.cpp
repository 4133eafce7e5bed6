// Every control that pushes, pops or replaces a screen or opens a panel acts once per press: a
// second tap while the first one's press feedback runs is ignored, on every screen.

#include <gtest/gtest.h>

#include <functional>

#include "core/PressGate.h"
#include "core/SaveStore.h"
#include "core/SavedKeys.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "level/GameFunc.h"
#include "menus/configLayer.h"
#include "menus/jiesuoLayer.h"
#include "menus/selectScene.h"
#include "menus/selectSceneLayer.h"
#include "menus/shopLayer.h"
#include "menus/startScene.h"
#include "stamina/BCTL.h"
#include "tests/kit/menus/MenuTestKit.h"

namespace sk = savedkey;

namespace {

class DoublePressTest : public ::testing::Test, public MenuTest {
  public:
    SaveStore& store = currentSaveStore();
    startScene* title = nullptr;

    void openTitle() {
        vmq::RefPtr<vmq::Scene> scene = startScene::createScene();
        app.run(scene);
        title = dynamic_cast<startScene*>(scene->children().front().get());
        ASSERT_NE(title, nullptr);
    }
    /// The level select as the title's PLAY pushes it.
    selectScene* openSelect() {
        openTitle();
        title->startNormalMode();
        app.frames(1);
        return dynamic_cast<selectScene*>(top()->children().front().get());
    }
    [[nodiscard]] vmq::Scene* top() const { return vmq::Director::instance().runningScene(); }
    [[nodiscard]] std::size_t depth() const { return vmq::Director::instance().sceneCount(); }

    static vmq::Vec2 middle(const vmq::Node* n) {
        const vmq::Rect box = n->getBoundingBox();
        return {box.midX(), box.midY()};
    }
    /// Two taps on `first` and `second` 50 ms apart (three frames), then time for both to act.
    void twoTaps(vmq::Vec2 first, vmq::Vec2 second) {
        app.tap(first);
        app.advance(0.05);
        app.tap(second);
        app.advance(0.6);
    }
};

TEST_F(DoublePressTest, TitleButtonsActOncePerPress) {
    using Pick = vmq::Sprite* (*)(startScene&);
    using Check = bool (*)(DoublePressTest&);
    const struct {
        const char* what;
        bool extremeOpen;
        Pick button;
        Check once;
    } cases[] = {
        {"PLAY pushes one level select", false,
         [](startScene& s) { return s.widgets().normalButton; },
         [](DoublePressTest& t) {
             return t.depth() == 2 && childrenOf<selectScene>(t.top()) == 1;
         }},
        {"ENDLESS pushes one level", true, [](startScene& s) { return s.widgets().extremeButton; },
         [](DoublePressTest& t) {
             return t.depth() == 2 && t.top()->getChildByTag(GameFunc::kTag) != nullptr;
         }},
        {"the locked ENDLESS opens one notice", false,
         [](startScene& s) { return s.widgets().extremeButton; },
         [](DoublePressTest& t) { return childrenOf<jiesuoLayer>(t.title) == 1; }},
        {"settings open one panel", false, [](startScene& s) { return s.widgets().configButton; },
         [](DoublePressTest& t) { return childrenOf<configLayer>(t.title) == 1; }},
        {"the shop opens one panel", false, [](startScene& s) { return s.widgets().shopButton; },
         [](DoublePressTest& t) { return childrenOf<shopLayer>(t.title) == 1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        app.director().reset();
        store.setBool(sk::kMaximumEnable, c.extremeOpen);
        openTitle();
        const vmq::Vec2 at = middle(c.button(*title));
        twoTaps(at, at);
        EXPECT_TRUE(c.once(*this)) << "scenes: " << depth();
    }
}

// Before: the second tap popped the title too and the game ended.
TEST_F(DoublePressTest, LevelSelectBackPopsOnlyItself) {
    selectScene* select = openSelect();
    ASSERT_NE(select, nullptr);
    const vmq::Vec2 back = middle(select->widgets().topBar->widgets().backButton);
    twoTaps(back, back);
    EXPECT_FALSE(app.director().hasEnded());
    ASSERT_EQ(depth(), 1u);
    EXPECT_EQ(top(), title->getParent());
}

TEST_F(DoublePressTest, LevelSelectHeartsOpenOneRefillBoard) {
    selectScene* select = openSelect();
    ASSERT_NE(select, nullptr);
    const vmq::Vec2 hearts = middle(select->widgets().topBar->widgets().heartCounter);
    twoTaps(hearts, hearts);
    EXPECT_EQ(childrenOf<BCTL>(select), 1);
}

// A level tapped while the back button's press runs would be pushed and then popped by it.
TEST_F(DoublePressTest, ALevelTappedDuringTheBackPressIsIgnored) {
    selectScene* select = openSelect();
    ASSERT_NE(select, nullptr);
    twoTaps(middle(select->widgets().topBar->widgets().backButton), middle(select->levelButton(1)));
    ASSERT_EQ(depth(), 1u);
    EXPECT_EQ(store.getInteger(sk::kTl, -1), 6) << "no heart spent";
}

// Two taps delivered in one frame (a slow frame): one level, one heart.
TEST_F(DoublePressTest, TwoLevelTapsInOneFrameStartOneLevel) {
    selectScene* select = openSelect();
    ASSERT_NE(select, nullptr);
    const vmq::Vec2 one = middle(select->levelButton(1));
    for (int i = 0; i < 2; ++i) {
        app.touchDown(one.x, one.y);
        app.touchUp(one.x, one.y);
    }
    app.frames(2);
    EXPECT_EQ(depth(), 3u);
    EXPECT_EQ(store.getInteger(sk::kTl, -1), 5);
}

TEST_F(DoublePressTest, APressWhoseButtonLeavesFreesTheGate) {
    openTitle();
    vmq::RefPtr<vmq::Sprite> button = vmq::Sprite::create("image/start/btnMode1.png");
    title->addChild(button);
    bool acted = false;
    ASSERT_TRUE(PressGate::bounce(button, [&] { acted = true; }));
    EXPECT_TRUE(PressGate::busy());
    EXPECT_FALSE(PressGate::bounce(title->widgets().shopButton, [] {}));
    button->removeFromParent();  // its screen closed before the press finished
    EXPECT_FALSE(PressGate::busy());
    app.advance(0.2);
    EXPECT_FALSE(acted);
    const vmq::Vec2 shop = middle(title->widgets().shopButton);
    app.tap(shop);
    app.advance(0.2);
    EXPECT_EQ(childrenOf<shopLayer>(title), 1);
}

}  // namespace
