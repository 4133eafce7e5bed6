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

class TitleLayout : public MenuScreenTest {
  protected:
    startScene* title = nullptr;
    void open() {
        vmq::RefPtr<vmq::Scene> scene = startScene::createScene();
        app.run(scene);
        title = dynamic_cast<startScene*>(scene->children().front().get());
        ASSERT_NE(title, nullptr);
    }
};

TEST_F(TitleLayout, EveryButtonSitsWhereTheLayoutPutsIt) {
    open();
    EXPECT_AT(title->background, W / 2, H / 2);
    EXPECT_FLOAT_EQ(title->background->getScale(), 0.5f);
    EXPECT_AT(title->normalButton, W / 2, H / 2 - 58.5f);
    EXPECT_FLOAT_EQ(title->normalButton->getScale(), 0.45f);

    const float eh = title->extremeButton->getContentSize().height;
    EXPECT_AT(title->extremeButton, W / 2,
              title->normalButton->getBoundingBox().minY() - eh * 0.3f);

    const vmq::Size n = title->noticeButton->getContentSize();
    EXPECT_AT(title->noticeButton, origin.x + n.width * 0.5f, origin.y + n.height * 2.5f);
    const vmq::Size m = title->moreButton->getContentSize();
    EXPECT_AT(title->moreButton, origin.x + m.width * 0.5f, origin.y + m.height * 1.5f);
    EXPECT_FALSE(title->noticeButton->isVisible());
    EXPECT_FALSE(title->moreButton->isVisible());

    const vmq::Size d = title->noticeDot->getContentSize();
    EXPECT_AT(title->noticeDot, origin.x + d.width * 4.5f, origin.y + d.height * 3.5f);
    EXPECT_FLOAT_EQ(title->noticeDot->getScale(), 1.5f);
    EXPECT_EQ(title->noticeDot->getParent(), title->noticeButton.get());
    EXPECT_EQ(title->moreDot->getParent(), title->moreButton.get());

    const vmq::Size c = title->configButton->getContentSize();
    EXPECT_AT(title->configButton, origin.x + c.width * 0.5f, origin.y + c.height * 0.5f);
    const vmq::Size s = title->shopButton->getContentSize();
    EXPECT_AT(title->shopButton, W - s.width * 0.5f, origin.y + s.height * 0.5f);
}

TEST_F(TitleLayout, TheFigureIsBuiltOnTheFirstFrameAboveEverythingAtItsPlace) {
    open();
    ASSERT_NE(title->figure, nullptr);
    EXPECT_FLOAT_EQ(title->figure->getScale(), 0.3f);
    const vmq::Size f = title->figure->getContentSize();
    EXPECT_AT(title->figure, title->background->getPosition().x + f.width * 0.23f,
              title->background->getPosition().y + f.height * 0.09f);
    EXPECT_EQ(title->children().back().get(), title->figure.get());
    EXPECT_FALSE(title->figurePending);
}

// Opened, the endless button keeps the locked one's place, well clear of the screen's edge.
TEST_F(TitleLayout, AnUnlockedExtremeButtonTakesTheLockedOnesPlaceWithItsOpenPicture) {
    currentSaveStore().setBool(sk::kMaximumEnable, true);
    open();
    EXPECT_TRUE(showsFile(title->extremeButton, "image/start/btnMode2.png"));
    const float eh = title->extremeButton->getContentSize().height;
    EXPECT_AT(title->extremeButton, W / 2,
              title->normalButton->getBoundingBox().minY() - eh * 0.3f);
    EXPECT_GE(title->extremeButton->getBoundingBox().minY(), origin.y + 15);
}

TEST_F(TitleLayout, TheCornerButtonsBreatheTallThenWide) {
    open();
    app.advance(0.4);  // end of the first step: taller
    EXPECT_NEAR(title->configButton->getScaleX(), 0.45f, 0.005f);
    EXPECT_NEAR(title->configButton->getScaleY(), 0.45f * 1.05f, 0.005f);
    app.advance(0.8);  // back, then wider
    EXPECT_NEAR(title->shopButton->getScaleX(), 0.45f * 1.05f, 0.005f);
    EXPECT_NEAR(title->shopButton->getScaleY(), 0.45f, 0.005f);
}

/// Whether `a` is drawn after (over) `b`, both children of `parent`: by z-order, then by the
/// order they were added.
bool drawnOver(const vmq::Node* parent, const vmq::Node* a, const vmq::Node* b) {
    if (a->getLocalZOrder() != b->getLocalZOrder())
        return a->getLocalZOrder() > b->getLocalZOrder();
    int ia = -1;
    int ib = -1;
    for (int i = 0; i < static_cast<int>(parent->children().size()); ++i) {
        if (parent->children()[i].get() == a) ia = i;
        if (parent->children()[i].get() == b) ib = i;
    }
    return ia > ib;
}

TEST_F(TitleLayout, AFigureFirstShownFromTheShopStaysUnderTheShopPanel) {
    currentSaveStore().setInteger(sk::kJueseIndex, 2);
    open();
    EXPECT_EQ(title->figure, nullptr);
    const vmq::Rect shopBox = title->shopButton->getBoundingBox();
    app.tap(shopBox.midX(), shopBox.midY());
    app.advance(0.5);
    shopLayer* shop = nullptr;
    for (vmq::Node* c : title->children()) {
        if (auto* s = dynamic_cast<shopLayer*>(c)) shop = s;
    }
    ASSERT_NE(shop, nullptr);
    shop->widgets().characters->pressCharacter(1);
    app.frames(1);
    ASSERT_NE(title->figure, nullptr);
    EXPECT_TRUE(drawnOver(title, shop, title->figure.get()));
    EXPECT_TRUE(drawnOver(title, title->figure.get(), title->shopButton.get()));
    EXPECT_TRUE(drawnOver(title, title->figure.get(), title->background.get()));
}

}  // namespace
