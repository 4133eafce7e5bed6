#include "engine/ui/PageView.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/ui/Button.h"
#include "engine/ui/CsbLoader.h"
#include "tests/engine/FixtureFiles.h"

namespace {

using vmq::Button;
using vmq::PageView;

// The fixture layout in a running scene: the page view at (20, 50), 500 × 200, three pages;
// "sb1" on page 1 is centred at world (120, 150).
class PageViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto scene = vmq::Scene::create();
        root = vmq::CsbLoader::load(std::string(vmqtest::kFixtures) + "pages.csb");
        ASSERT_TRUE(root);
        scene->addChild(root.get());
        app.run(scene.get());
        pv = dynamic_cast<PageView*>(app.find("PV"));
        sb1 = dynamic_cast<Button*>(app.find("sb1"));
        ASSERT_NE(pv, nullptr);
        ASSERT_NE(sb1, nullptr);
        pv->setTouchEnabled(true);
        sb1->addClickEventListener([this](Button* b) { clicks.push_back(b->getName()); });
    }

    void drag(float fromX, float toX, float y = 150) {
        app.touchDown(fromX, y);
        app.frames();
        for (int i = 1; i <= 5; ++i) {
            app.touchMove(fromX + (toX - fromX) * static_cast<float>(i) / 5, y);
            app.frames();
        }
        app.touchUp(toX, y);
        app.frames();
    }

    vmq::testing::HeadlessApp app;
    vmq::RefPtr<vmq::Node> root;
    PageView* pv = nullptr;
    Button* sb1 = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(PageViewTest, DragPastTheThresholdTurnsOnePageAndSnaps) {
    drag(400, 250);  // 150 points left: past a quarter of 500
    EXPECT_EQ(pv->getCurrentPageIndex(), 1);
    app.advance(0.5);
    EXPECT_FLOAT_EQ(pv->getPage(1)->getPositionX(), 0);
    EXPECT_FLOAT_EQ(pv->getPage(0)->getPositionX(), -500);

    drag(300, 200);  // 100 points: not enough, snaps back
    app.advance(0.5);
    EXPECT_EQ(pv->getCurrentPageIndex(), 1);
    EXPECT_FLOAT_EQ(pv->getPage(1)->getPositionX(), 0);

    drag(100, 400);  // back to the first page
    app.advance(0.5);
    EXPECT_EQ(pv->getCurrentPageIndex(), 0);
}

TEST_F(PageViewTest, ScrollToPageTurnsByItselfOverTheScrollTime) {
    std::vector<int> reported;
    pv->setPageChangedCallback([&](int i) { reported.push_back(i); });
    pv->scrollToPage(2);
    EXPECT_EQ(pv->getCurrentPageIndex(), 2);
    app.advance(0.1);
    const float mid = pv->getPage(2)->getPositionX();
    EXPECT_GT(mid, 0);
    EXPECT_LT(mid, 1000);
    app.advance(0.3);
    EXPECT_FLOAT_EQ(pv->getPage(2)->getPositionX(), 0);
    EXPECT_EQ(reported, std::vector<int>{2});
}

TEST_F(PageViewTest, ButtonOnAPageClicksOnATapButNotOnADrag) {
    app.tap(120, 150);
    EXPECT_EQ(clicks, std::vector<std::string>{"sb1"});

    pv->setTurnThreshold(0.2f);
    drag(120, 10);  // starts on the button, drags the pages past a fifth of their width
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(pv->getCurrentPageIndex(), 1);
    EXPECT_FALSE(sb1->isHighlighted());

    app.advance(0.5);
    pv->setCurrentPageIndex(0);
    // A wobble shorter than the drag threshold is still a tap.
    app.touchDown(120, 150);
    app.frames();
    app.touchMove(124, 152);
    app.frames();
    EXPECT_TRUE(sb1->isHighlighted());
    app.touchUp(124, 152);
    app.frames();
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(PageViewTest, PagesOutOfViewAndDisabledTouchDoNotReact) {
    pv->setCurrentPageIndex(1);  // sb1 is now 500 points to the left, outside the view
    app.tap(120 - 500, 150);
    EXPECT_TRUE(clicks.empty());

    pv->setCurrentPageIndex(0);
    pv->setTouchEnabled(false);
    drag(400, 200);
    EXPECT_EQ(pv->getCurrentPageIndex(), 0);
    app.tap(120, 150);  // the button still works without the view's touch
    EXPECT_EQ(clicks.size(), 1u);
}

}  // namespace
