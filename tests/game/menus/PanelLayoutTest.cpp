// The unlock notice, the shop and the settings panel: where their parts start, where they end
// after the slide, and what the settings switches do when touched through the open panel.

#include <gtest/gtest.h>

#include "core/SaveStore.h"
#include "core/SavedKeys.h"
#include "menus/buyGuyLayer.h"
#include "menus/configLayer.h"
#include "menus/jiesuoLayer.h"
#include "menus/shopLayer.h"
#include "menus/startScene.h"
#include "menus/xuanxianLayer.h"
#include "tests/game/LayoutCheck.h"
#include "tests/kit/menus/MenuTestKit.h"

namespace sk = savedkey;

namespace {

// Gives each test an empty running scene. A panel added to it starts its slide from there, and
// `app.advance()` carries the slide on.
class PanelLayout : public MenuScreenTest {
  protected:
    vmq::RefPtr<vmq::Scene> scene;
    void SetUp() override {
        scene = vmq::Scene::create();
        app.run(scene);
    }
};

// The level the notice is made for, and how far its star count sits from the centre of the tip
// once the slide is over.
struct LabelCase {
    int level;
    float dx, dy;
};

// Uses `WithParamInterface` and not `TestWithParam`, because `PanelLayout` already derives from
// `::testing::Test` and a second copy of that base would be ambiguous.
class NoticeLabel : public PanelLayout, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(NoticeLabel, TheStarCountSitsOnTheTipAndAllSlideTogether) {
    const LabelCase c = GetParam();
    vmq::RefPtr<jiesuoLayer> notice = jiesuoLayer::create();
    notice->setPosition(0, 0);
    notice->initLabel(c.level);
    scene->addChild(notice);
    const jiesuoLayer::Widgets w = notice->widgets();
    // Picture sizes are unscaled, so the drawn height is the content height times the scale of
    // 0.45.
    const float hb = w.board->getContentSize().height * 0.45f;
    EXPECT_AT(w.board, W / 2, 1.5f * H + hb / 2);
    EXPECT_AT(w.tip, W / 2, w.board->getBoundingBox().maxY() - 0.4f * hb);
    EXPECT_FLOAT_EQ(w.starLabel->getScale(), 0.29f);
    EXPECT_EQ(w.starLabel->getLocalZOrder(), 1);
    const vmq::Rect box = w.board->getBoundingBox();
    EXPECT_AT(w.closeItem, box.maxX(), box.maxY());
    // With the anchor at 0.8, four fifths of the close picture's width lie left of the board's
    // right edge.
    EXPECT_FLOAT_EQ(w.closeItem->getAnchorPoint().x, 0.8f);

    // Long enough for the slide to finish, so everything below is an end position. The board goes
    // from 1.5 H + hb / 2 to H / 2, a way of H + hb / 2, and the close menu must end exactly that
    // far below 0 to stay at the board's corner.
    app.advance(0.3);
    EXPECT_AT(w.board, W / 2, H / 2);
    const vmq::Vec2 tip = w.tip->getPosition();
    EXPECT_NEAR(tip.y, w.board->getBoundingBox().maxY() - 0.4f * hb, 0.01);
    EXPECT_AT(w.starLabel, tip.x + c.dx, tip.y + c.dy);
    EXPECT_NEAR(w.closeMenu->getPosition().y, -(H + hb / 2), 0.01);
}

// Chapters have twelve levels, so 13, 25 and 37 are the first levels of chapters 2, 3 and 4.
INSTANTIATE_TEST_SUITE_P(ChapterStarts, NoticeLabel,
                         ::testing::Values(LabelCase{13, 20, 12}, LabelCase{25, 21, 13},
                                           LabelCase{37, 21, 13}));

TEST_F(PanelLayout, TheShopBoardTitleTabAndCaptionFollowTheirRules) {
    vmq::RefPtr<shopLayer> shop = shopLayer::create();
    ASSERT_NE(shop, nullptr);
    const shopLayer::Widgets w = shop->widgets();
    const float hb = w.board->getContentSize().height * 0.45f;
    EXPECT_AT(w.board, W / 2, H + hb / 2);
    const vmq::Rect b = w.board->getBoundingBox();
    EXPECT_AT(w.title, W / 2, b.maxY() - w.title->getContentSize().height * 0.45f - 4.5f);
    EXPECT_EQ(w.title->getLocalZOrder(), 1);
    const float tw = w.tabButton->getContentSize().width * 0.45f;
    // Three tab widths are taken from the board and the rest is split into four equal gaps; the
    // tab checked here has the first place. On a board 300 wide with tabs of 60, the gap is 30 and
    // the tab's centre lies 60 from the left edge.
    const float g = (b.size.width - 3 * tw) / 4;
    EXPECT_AT(w.tabButton, b.minX() + g + tw / 2,
              w.title->getBoundingBox().minY() - w.tabButton->getContentSize().height * 0.45f - 2);
    const vmq::Size c = w.caption->getContentSize();
    EXPECT_AT(w.caption, W / 2 + c.width * 0.45f, b.maxY() - c.height * 0.45f);
    EXPECT_AT(w.closeItem, b.maxX(), b.maxY());
    EXPECT_EQ(w.roseLabel->getLocalZOrder(), 2);
    EXPECT_FLOAT_EQ(w.roseLabel->getScale(), 0.2f);

    shop->initBGL();
    scene->addChild(shop);
    // `w` is a copy taken before `initBGL()`, so the widgets are asked for again to get the
    // pointer as it is now.
    const buyGuyLayer* characters = shop->widgets().characters;
    // The board travels from H + hb / 2 to H / 2, which is H / 2 + hb / 2. The characters layer
    // starts at just that height, so the same way brings it to 0.
    EXPECT_NEAR(characters->getPosition().y, H / 2 + hb / 2, 0.01);
    app.advance(0.3);
    EXPECT_AT(w.board, W / 2, H / 2);
    EXPECT_NEAR(characters->getPosition().y, 0, 0.01);
}

// The counts written on the menus' pictures: the shop's purse (four digits) on its board and
// the unlock notice's star count on its tip, each clear of the rim around it.
TEST_F(PanelLayout, TheShopAndNoticeCountsKeepOffTheirRims) {
    // Stored before the shop is created, so the large count is there whenever the shop reads it.
    currentSaveStore().setInteger(sk::kMeigui, 9999);
    vmq::RefPtr<shopLayer> shop = shopLayer::create();
    ASSERT_NE(shop, nullptr);
    shop->initBGL();
    scene->addChild(shop);
    app.advance(0.3);
    layoutcheck::expectTextsClearOfBorders(shop, "shop");
    // Taken out of the scene so that each notice is added without the shop; every notice is
    // likewise removed before the next.
    shop->removeFromParent();
    for (const int level : {13, 25, 37}) {
        vmq::RefPtr<jiesuoLayer> notice = jiesuoLayer::create();
        notice->setPosition(0, 0);
        notice->initLabel(level);
        scene->addChild(notice);
        app.advance(0.3);
        layoutcheck::expectTextsClearOfBorders(notice, "unlock notice " + std::to_string(level));
        notice->removeFromParent();
    }
}

class SettingsLayout : public PanelLayout {
  protected:
    vmq::RefPtr<configLayer> panel;
    // Runs no frame, so a test can still read the start positions; for the end positions it must
    // advance the app itself.
    void open() {
        panel = configLayer::create();
        ASSERT_NE(panel, nullptr);
        panel->setPosition(0, 0);
        scene->addChild(panel);
    }
};

// The start places are checked first, then the way down. For example, with H 320, a header 100
// high and a body 500 high, g is (320 - 45 - 215) / 2 = 30 and the body starts at 320 - 20.25 +
// 107.5 = 407.25. D is 112.5 + 160 = 272.5, so it ends at 134.75. The body's height counts with
// 0.43 in the start place but with 0.45 in D, so the two factors can't be swapped.
TEST_F(SettingsLayout, TheFrameAndTabsFollowTheirFormulasAndSlideDownByD) {
    open();
    const configLayer::Widgets w = panel->widgets();
    const vmq::Size body = w.frameBody->getContentSize();
    const vmq::Size header = w.frameHeader->getContentSize();
    const float g = (H - header.height * 0.45f - body.height * 0.43f) / 2;
    EXPECT_AT(w.frameBody, W / 2, H - g * 1.5f * 0.45f + body.height * 0.43f / 2);
    EXPECT_AT(w.frameHeader, W / 2,
              w.frameBody->getBoundingBox().maxY() + header.height * 0.45f / 2);
    EXPECT_AT(w.frameTitle, W / 2,
              w.frameHeader->getBoundingBox().maxY() -
                  w.frameTitle->getContentSize().height * 0.45f + 4.5f);
    const vmq::Rect hb = w.frameHeader->getBoundingBox();
    EXPECT_AT(w.closeButton, hb.maxX(), hb.maxY());

    const vmq::Rect bb = w.frameBody->getBoundingBox();
    const float tw = w.optionsTab->getContentSize().width * 0.45f;
    const float th = w.optionsTab->getContentSize().height * 0.45f;
    // Two tabs leave three equal gaps, and each tab is moved inwards by a further 2.25. With a
    // body 300 wide and tabs of 90, s is 40 and each tab's centre lies 87.25 from its own side.
    const float s = (bb.size.width - 2 * tw) / 3;
    const float tabY = w.frameTitle->getBoundingBox().minY() - 4.5f - th / 2;
    EXPECT_AT(w.optionsTab, bb.minX() + 2.25f + s + tw / 2, tabY);
    EXPECT_AT(w.aboutTab, bb.maxX() - 2.25f - s - tw / 2, tabY);
    EXPECT_AT(w.optionsTabText, w.optionsTab->getPosition().x, tabY);
    EXPECT_AT(w.tabDivider, W / 2, w.optionsTab->getBoundingBox().minY());
    // The order keeps the title above the header and the body, the tab's text above its tab, and
    // both content layers above the rest of the table.
    const struct {
        vmq::Node* node;
        int z;
    } zs[] = {{w.frameBody, 0},  {w.frameHeader, 1},    {w.frameTitle, 2},
              {w.optionsTab, 3}, {w.optionsTabText, 4}, {w.tabDivider, 3},
              {w.closeMenu, 3},  {w.optionsLayer, 5},   {w.aboutLayer, 5}};
    for (const auto& z : zs) EXPECT_EQ(z.node->getLocalZOrder(), z.z);

    const float D = body.height * 0.45f / 2 + H / 2;
    const float bodyY = w.frameBody->getPosition().y;
    // Measured on a child because a position is relative to the parent: had the layer itself
    // moved, the child's value would stay the same. The check thus shows that the layer's contents
    // do the sliding.
    const float aboutY = w.aboutLayer->children().front()->getPosition().y;
    app.advance(0.3);
    EXPECT_NEAR(w.frameBody->getPosition().y, bodyY - D, 0.01);
    EXPECT_NEAR(w.aboutLayer->children().front()->getPosition().y, aboutY - D, 0.01);
    EXPECT_NEAR(w.closeMenu->getPosition().y, -D, 0.01);
}

// The slide must be over before the boxes are read, or the tap would aim at a place the switch has
// already left. The box centre serves as a screen point without conversion, which relies on the
// panel standing at (0, 0) and its layers not being moved.
TEST_F(SettingsLayout, TouchingTheMusicSwitchThroughThePanelTurnsItOffAndMovesTheKnobLeft) {
    open();
    app.advance(0.3);
    const xuanxianLayer::Widgets options = panel->widgets().optionsLayer->widgets();
    const float knobX = options.musicKnob->getPosition().x;
    // Kept from before the tap, as the knob's new place is worked out from its old left edge.
    const vmq::Rect knobBox = options.musicKnob->getBoundingBox();
    const vmq::Rect back = options.musicBack->getBoundingBox();
    app.tap(back.midX(), back.midY());
    EXPECT_FALSE(startScene::MusicOn);
    // The fallback is true, so this passes only if the tap really stored false.
    EXPECT_FALSE(currentSaveStore().getBool(sk::kMusic, true));
    EXPECT_TRUE(showsFrame(options.musicKnob, "yy_an_2.png"));
    EXPECT_TRUE(showsFrame(options.musicBack, "sz_gb_db.png"));
    EXPECT_NEAR(options.musicKnob->getPosition().x,
                knobBox.minX() - options.musicKnob->getContentSize().width * 0.2f, 0.01);
    EXPECT_LT(options.musicKnob->getPosition().x, knobX);
    EXPECT_TRUE(startScene::EffectOn);  // the effects switch was not touched
}

}  // namespace
