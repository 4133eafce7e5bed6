/*
 * Checks the chapter board that slides in over a won level and where its button leads. The fixture
 * stacks three scenes, title, select and won level, so the scene on top after a tap shows how far
 * the board went back. After level 12 that is one step, to the select with its page set to turn;
 * after level 48 it is two, to the title. The board also has to take touches that miss its button.
 */
#include <gtest/gtest.h>

#include "engine/asset/TextureCache.h"
#include "menus/startScene.h"
#include "overlays/fiveStageLayer.h"
#include "tests/kit/overlays/PanelTestKit.h"

using namespace paneltest;

class ChapterPanel : public PanelTest {
  protected:
    // Title, level select and a stand-in level: the chapter board over the level after its win.
    fiveStageLayer* chapter(int level) {
        title = pushBelow();
        select = pushBelow();
        won = pushBelow();
        auto p = fiveStageLayer::create(level);
        // Placed one screen height up before initspr(), after which the 0.2 s below bring it down
        // to y = 0.
        p->setPosition(0, app.director().visibleSize().height);
        p->initspr();
        won->addChild(p);
        app.advance(0.2);
        return p;
    }
    vmq::Scene* title = nullptr;
    vmq::Scene* select = nullptr;
    vmq::Scene* won = nullptr;
};

TEST_F(ChapterPanel, AfterChapterOneItLeadsBackToTheSelectTurningItsPage) {
    fiveStageLayer* p = chapter(12);
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->getPosition().y, 0);
    EXPECT_FLOAT_EQ(p->widgets().story->getScale(), 0.5f);
    vmq::Texture* story = app.director().textureCache().addImage("image/JSBM/chapter_story_1.png");
    EXPECT_EQ(p->widgets().story->getTexture(), story);
    tapOn(p->widgets().button);
    tapOn(p->widgets().button);  // during the press: must not pop a second time
    app.advance(0.2);
    EXPECT_EQ(app.scene(), select);
    EXPECT_TRUE(startScene::movepageView);
    EXPECT_TRUE(startScene::backToSelect);
}

TEST_F(ChapterPanel, AfterTheLastLevelItLeadsToTheTitle) {
    fiveStageLayer* p = chapter(48);
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->widgets().story->getScale(), 0.6f);
    tapOn(p->widgets().button);
    app.advance(0.2);
    EXPECT_EQ(app.scene(), title);
    EXPECT_FALSE(startScene::movepageView);
    EXPECT_TRUE(startScene::backToSelect);
}

TEST_F(ChapterPanel, ATapBesideTheButtonDoesNothingAndReachesNothing) {
    fiveStageLayer* p = chapter(24);
    ASSERT_NE(p, nullptr);
    bool heard = false;
    // This listener claims and records any touch that gets past the board, so heard staying false
    // shows that the board kept the tap.
    auto behind = vmq::EventListenerTouchOneByOne::create();
    behind->onTouchBegan = [&](const vmq::Touch&) { return heard = true; };
    app.director().eventDispatcher().addFixedPriority(behind, 1);
    app.tap(10, 10);
    app.advance(0.2);
    EXPECT_FALSE(heard);
    EXPECT_EQ(app.scene(), won);
    EXPECT_FALSE(p->wasPressed());
}
