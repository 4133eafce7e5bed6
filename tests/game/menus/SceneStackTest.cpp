// The screens following one another on the scene stack, driven by taps on the real buttons:
// title, level select, a level and back, with the saved keys and host calls on the way.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/SaveStore.h"
#include "core/SavedKeys.h"
#include "engine/director/Director.h"
#include "level/GameFunc.h"
#include "menus/selectScene.h"
#include "menus/selectSceneLayer.h"
#include "menus/startScene.h"
#include "tests/kit/menus/MenuTestKit.h"

namespace sk = savedkey;

namespace {

class SceneStack : public MenuScreenTest {
  protected:
    startScene* title = nullptr;
    vmq::Scene* titleScene = nullptr;

    void open() {
        vmq::RefPtr<vmq::Scene> scene = startScene::createScene();
        app.run(scene);
        titleScene = scene.get();
        title = dynamic_cast<startScene*>(scene->children().front().get());
        ASSERT_NE(title, nullptr);
    }
    [[nodiscard]] vmq::Scene* top() const { return vmq::Director::instance().runningScene(); }
    [[nodiscard]] selectScene* selectOnTop() const {
        return top()->children().empty()
                   ? nullptr
                   : dynamic_cast<selectScene*>(top()->children().front().get());
    }
    void tapMiddle(const vmq::Node* n) {
        const vmq::Rect box = n->getBoundingBox();
        vmq::Vec2 p(box.midX(), box.midY());
        if (n->getParent()) p = n->getParent()->convertToWorldSpace(p);
        app.tap(p.x, p.y);
    }
    [[nodiscard]] int exits() const { return host->countCommands("exitGame"); }
};

TEST_F(SceneStack, TitleToLevelSelectToLevelOneAndBackAgain) {
    SaveStore& store = currentSaveStore();
    store.setBool(sk::kMaximum, true);
    open();
    tapMiddle(title->widgets().normalButton);
    app.advance(0.2);
    EXPECT_FALSE(store.getBool(sk::kMaximum, true));
    selectScene* select = selectOnTop();
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->widgets().pageView->getCurrentPageIndex(), 0);

    tapMiddle(select->levelButton(1));
    app.frames(2);
    auto* level = dynamic_cast<GameFunc*>(top()->getChildByTag(GameFunc::kTag));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->state().stage, 1);
    EXPECT_EQ(select->chosen(), 1);
    EXPECT_EQ(store.getInteger(sk::kTl, -1), 5);

    // The back key inside a running level asks the host to end the game, as on the title.
    app.key(vmq::KeyCode::Back);
    EXPECT_EQ(exits(), 1);

    // A panel's back action: flag set, level popped; the select's clock takes it up.
    store.setString(sk::kUnlock, "110000000000000000000000000000000000000000000000");
    startScene::backToSelect = true;
    vmq::Director::instance().popScene();
    app.advance(1.1);
    EXPECT_EQ(selectOnTop(), select);
    EXPECT_FALSE(startScene::backToSelect);
    EXPECT_TRUE(select->isOpen(2));
    EXPECT_EQ(select->starsUnder(2).size(), 3u);

    tapMiddle(select->widgets().topBar->widgets().backButton);
    app.advance(0.2);
    EXPECT_EQ(top(), titleScene);
}

TEST_F(SceneStack, TheTitleButtonsDoNothingWhileAnotherScreenIsOnTop) {
    open();
    tapMiddle(title->widgets().normalButton);
    app.advance(0.2);
    vmq::Scene* select = top();
    ASSERT_NE(select, titleScene);
    // The place of the title's settings button, now under the level select.
    EXPECT_EQ(title->pressAt(title->widgets().configButton->getPosition()), nullptr);
    app.advance(0.2);
    EXPECT_EQ(top(), select);
    EXPECT_EQ(exits(), 0);
}

}  // namespace

namespace {

class TitlePanels : public SceneStack, public ::testing::WithParamInterface<int> {};

// 0 settings, 1 shop, 2 the locked extreme notice.
TEST_P(TitlePanels, AnOpenPanelTakesEveryTouchSoTheTitleButtonsStayStill) {
    open();
    const vmq::Sprite* opener[] = {title->widgets().configButton, title->widgets().shopButton,
                                   title->widgets().extremeButton};
    tapMiddle(opener[GetParam()]);
    app.advance(0.4);
    const std::size_t children = title->children().size();
    tapMiddle(title->widgets().normalButton);
    tapMiddle(title->widgets().shopButton);
    app.advance(0.4);
    EXPECT_EQ(top(), titleScene);
    EXPECT_EQ(title->children().size(), children);
}

INSTANTIATE_TEST_SUITE_P(Openers, TitlePanels, ::testing::Values(0, 1, 2));

}  // namespace
