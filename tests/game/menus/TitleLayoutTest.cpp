// The title screen's children at the places, scales and visibility its layout gives them.

#include <gtest/gtest.h>

#include "core/SaveStore.h"
#include "core/SavedKeys.h"
#include "menus/buyGuyLayer.h"
#include "menus/shopLayer.h"
#include "menus/startScene.h"
#include "tests/kit/menus/MenuTestKit.h"

namespace sk = savedkey;

namespace {

// Opens the title screen in a test app and compares its widgets' places, scales, visibility and
// draw order with the layout's formulas. A test that needs saved state writes it to the store
// first, then calls open(), which runs a new scene and keeps the title in `title`, and then reads
// the nodes through widgets(). That order matters, because the expected pictures and the missing
// figure depend on what was saved when the title was built. Expected places are worked out from
// the sizes of the nodes themselves, so a picture of another size moves the expectation with it.
class TitleLayout : public MenuScreenTest {
  protected:
    startScene* title = nullptr;
    // Relies on the title being the first child that createScene() adds. The local scene reference
    // ends with this call, so `title` is a raw pointer that lives only as long as the running app
    // holds the scene.
    void open() {
        vmq::RefPtr<vmq::Scene> scene = startScene::createScene();
        app.run(scene);
        title = dynamic_cast<startScene*>(scene->children().front().get());
        ASSERT_NE(title, nullptr);
    }
};

TEST_F(TitleLayout, EveryButtonSitsWhereTheLayoutPutsIt) {
    open();
    const startScene::Widgets w = title->widgets();
    EXPECT_AT(w.background, W / 2, H / 2);
    EXPECT_FLOAT_EQ(w.background->getScale(), 0.5f);
    EXPECT_AT(w.normalButton, W / 2, H / 2 - 58.5f);
    EXPECT_FLOAT_EQ(w.normalButton->getScale(), 0.45f);

    // The button hangs from the lower edge of the normal button's box, not from the screen: with a
    // content height of 100 its position is 30 below that edge.
    const float eh = w.extremeButton->getContentSize().height;
    EXPECT_AT(w.extremeButton, W / 2, w.normalButton->getBoundingBox().minY() - eh * 0.3f);

    // The left column counts in content heights from the bottom: config at 0.5, more at 1.5,
    // notice at 2.5. Pictures 80 high would sit at 40, 120 and 200 above the origin.
    const vmq::Size n = w.noticeButton->getContentSize();
    EXPECT_AT(w.noticeButton, origin.x + n.width * 0.5f, origin.y + n.height * 2.5f);
    const vmq::Size m = w.moreButton->getContentSize();
    EXPECT_AT(w.moreButton, origin.x + m.width * 0.5f, origin.y + m.height * 1.5f);
    EXPECT_FALSE(w.noticeButton->isVisible());
    EXPECT_FALSE(w.moreButton->isVisible());

    const vmq::Size d = w.noticeDot->getContentSize();
    EXPECT_AT(w.noticeDot, origin.x + d.width * 4.5f, origin.y + d.height * 3.5f);
    EXPECT_FLOAT_EQ(w.noticeDot->getScale(), 1.5f);
    // A child node follows its parent, so the dots must hang on their buttons rather than on the
    // title.
    EXPECT_EQ(w.noticeDot->getParent(), w.noticeButton);
    EXPECT_EQ(w.moreDot->getParent(), w.moreButton);

    const vmq::Size c = w.configButton->getContentSize();
    EXPECT_AT(w.configButton, origin.x + c.width * 0.5f, origin.y + c.height * 0.5f);
    const vmq::Size s = w.shopButton->getContentSize();
    EXPECT_AT(w.shopButton, W - s.width * 0.5f, origin.y + s.height * 0.5f);
}

TEST_F(TitleLayout, TheFigureIsBuiltOnTheFirstFrameAboveEverythingAtItsPlace) {
    open();
    const startScene::Widgets w = title->widgets();
    // open() advances no time itself, so the figure has to be there once run() returns. Being the
    // last child puts it over siblings of equal z-order.
    ASSERT_NE(w.figure, nullptr);
    EXPECT_FLOAT_EQ(w.figure->getScale(), 0.3f);
    const vmq::Size f = w.figure->getContentSize();
    EXPECT_AT(w.figure, w.background->getPosition().x + f.width * 0.23f,
              w.background->getPosition().y + f.height * 0.09f);
    EXPECT_EQ(title->children().back().get(), w.figure);
    EXPECT_FALSE(title->isFigurePending());
}

// Opened, the endless button keeps the locked one's place, well clear of the screen's edge.
TEST_F(TitleLayout, AnUnlockedExtremeButtonTakesTheLockedOnesPlaceWithItsOpenPicture) {
    currentSaveStore().setBool(sk::kMaximumEnable, true);
    open();
    EXPECT_TRUE(showsFile(title->widgets().extremeButton, "image/start/btnMode2.png"));
    const float eh = title->widgets().extremeButton->getContentSize().height;
    EXPECT_AT(title->widgets().extremeButton, W / 2,
              title->widgets().normalButton->getBoundingBox().minY() - eh * 0.3f);
    EXPECT_GE(title->widgets().extremeButton->getBoundingBox().minY(), origin.y + 15);
}

TEST_F(TitleLayout, TheCornerButtonsBreatheTallThenWide) {
    open();
    app.advance(0.4);  // end of the first step: taller
    // The stretched scale is 0.45 * 1.05 = 0.4725, which is 0.0225 from rest; the tolerance of
    // 0.005 is small enough to tell the two apart.
    EXPECT_NEAR(title->widgets().configButton->getScaleX(), 0.45f, 0.005f);
    EXPECT_NEAR(title->widgets().configButton->getScaleY(), 0.45f * 1.05f, 0.005f);
    app.advance(0.8);  // back, then wider
    EXPECT_NEAR(title->widgets().shopButton->getScaleX(), 0.45f * 1.05f, 0.005f);
    EXPECT_NEAR(title->widgets().shopButton->getScaleY(), 0.45f, 0.005f);
}

/// Whether `a` is drawn after (over) `b`, both children of `parent`: by z-order, then by the
/// order they were added.
bool drawnOver(const vmq::Node* parent, const vmq::Node* a, const vmq::Node* b) {
    if (a->getLocalZOrder() != b->getLocalZOrder())
        return a->getLocalZOrder() > b->getLocalZOrder();
    // An index of -1 means not found, so a node missing from `parent` counts as lying under one
    // that is there.
    int ia = -1;
    int ib = -1;
    int i = 0;
    for (const auto& child : parent->children()) {
        if (child.get() == a) ia = i;
        if (child.get() == b) ib = i;
        ++i;
    }
    return ia > ib;
}

TEST_F(TitleLayout, AFigureFirstShownFromTheShopStaysUnderTheShopPanel) {
    // With 2 saved as the choice the title starts without a figure, which leaves its first
    // building to the shop.
    currentSaveStore().setInteger(sk::kJueseIndex, 2);
    open();
    EXPECT_EQ(title->widgets().figure, nullptr);
    const vmq::Rect shopBox = title->widgets().shopButton->getBoundingBox();
    app.tap(shopBox.midX(), shopBox.midY());
    app.advance(0.5);
    shopLayer* shop = nullptr;
    // The panel is a direct child of the title and so a sibling of the figure, which is what
    // drawnOver() needs to compare them.
    for (vmq::Node* c : title->children()) {
        if (auto* s = dynamic_cast<shopLayer*>(c)) shop = s;
    }
    ASSERT_NE(shop, nullptr);
    shop->widgets().characters->pressCharacter(1);
    // The title reacts to the new choice in its own update, so a frame must pass before the figure
    // exists.
    app.frames(1);
    ASSERT_NE(title->widgets().figure, nullptr);
    EXPECT_TRUE(drawnOver(title, shop, title->widgets().figure));
    EXPECT_TRUE(drawnOver(title, title->widgets().figure, title->widgets().shopButton));
    EXPECT_TRUE(drawnOver(title, title->widgets().figure, title->widgets().background));
}

}  // namespace
