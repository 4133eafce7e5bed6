#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/ui/Button.h"
#include "engine/ui/CsbLoader.h"
#include "tests/engine/FixtureFiles.h"
#include "tests/engine/RecordingRenderer.h"

namespace {

using vmq::Button;
using vmq::ScrollView;

// The fixture's scroll view: 200 × 40 at the origin over 600 × 40 of content, horizontal;
// the button "far" sits at x = 500 of the content, out of view.
class ScrollViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto scene = vmq::Scene::create();
        root = vmq::CsbLoader::load(std::string(vmqtest::kFixtures) + "pages.csb");
        ASSERT_TRUE(root);
        scene->addChild(root.get());
        app.run(scene.get());
        sv = dynamic_cast<ScrollView*>(app.find("scroll"));
        far = dynamic_cast<Button*>(app.find("far"));
        ASSERT_NE(sv, nullptr);
        ASSERT_NE(far, nullptr);
        far->addClickEventListener([this](Button*) { ++clicks; });
    }

    void flick(float fromX, float toX) {
        app.touchDown(fromX, 20);
        app.frames();
        for (int i = 1; i <= 4; ++i) {
            app.touchMove(fromX + (toX - fromX) * static_cast<float>(i) / 4, 20);
            app.frames();
        }
        app.touchUp(toX, 20);
        app.frames();
    }

    vmq::testing::HeadlessApp app;
    vmq::RefPtr<vmq::Node> root;
    ScrollView* sv = nullptr;
    Button* far = nullptr;
    int clicks = 0;
};

TEST_F(ScrollViewTest, ContentOutOfViewCannotBePressed) {
    app.tap(far->convertToWorldSpaceAR({0, 0}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollViewTest, DragScrollsWithInertiaAndStaysInBounds) {
    flick(190, 40);
    const float released = sv->getInnerContainerPosition().x;
    EXPECT_LE(released, -150 + vmq::ScrollContainer::kDragThreshold);
    app.advance(2.0);
    const float rest = sv->getInnerContainerPosition().x;
    EXPECT_LT(rest, released);  // kept going after the finger left
    EXPECT_GE(rest, -400);      // never past the end of the content
    EXPECT_EQ(clicks, 0);       // the drag began on nothing and clicked nothing

    // Now "far" is in view and clicks.
    flick(10, 10);  // a tap that stands still
    sv->setInnerContainerPosition({-400, 0});
    app.tap(far->convertToWorldSpaceAR({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, AddChildGoesIntoTheScrollingContent) {
    auto marker = vmq::Sprite::create(std::string(vmqtest::kFixtures) + "bone.png");
    sv->addChild(marker.get());
    EXPECT_EQ(marker->getParent(), sv->getInnerContainer());
    sv->setInnerContainerPosition({-100, 0});
    EXPECT_FLOAT_EQ(marker->convertToWorldSpace({0, 0}).x,
                    sv->convertToWorldSpace({-100, 0}).x - 10);
}

TEST_F(ScrollViewTest, DrawsOnlyInsideItsBoxAndHidesAZeroOpacityBar) {
    vmqtest::RecordingRenderer r;
    sv->visit(r, vmq::AffineTransform::identity());
    // The button at x = 500 is out of the 200-point box: nothing of it is drawn; the bar has
    // opacity 0.
    EXPECT_TRUE(r.quads.empty());
    sv->setScrollBarOpacity(100);
    sv->setInnerContainerPosition({-390, 0});
    r.quads.clear();
    sv->visit(r, vmq::AffineTransform::identity());
    ASSERT_EQ(r.quads.size(), 2u);  // the button's picture, cut at the box, and the bar
    const vmq::Rect box = r.quads[0].transform.applyToRect(r.quads[0].dest);
    EXPECT_NEAR(box.maxX(), 130, 1e-3);
    EXPECT_GE(box.minX(), 0);
    EXPECT_EQ(r.quads[1].texture, nullptr);
}

}  // namespace
