// Texts and buttons fit where the menus put them, measured on the real node trees built from
// res/: every box is the node's content rectangle taken to the screen (world space), so a
// scaled picture or a label inside a scaled parent is measured as drawn. States that grow the
// texts are set up on purpose: 5000 roses, a heart countdown running, endless mode unlocked.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/LevelNumbers.h"
#include "core/SaveStore.h"
#include "core/SavedKeys.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "menus/buyGuyLayer.h"
#include "menus/selectScene.h"
#include "menus/selectSceneLayer.h"
#include "menus/shopLayer.h"
#include "menus/startScene.h"
#include "tests/game/LayoutCheck.h"
#include "tests/kit/menus/MenuTestKit.h"

namespace sk = savedkey;

namespace {

using namespace layoutcheck;

const vmq::Rect kScreen{0, 0, 540, 304};

class LayoutFit : public ::testing::Test, public MenuTest {
  protected:
    SaveStore& store = currentSaveStore();
    vmq::RefPtr<vmq::Scene> below;

    startScene* openTitle() {
        vmq::RefPtr<vmq::Scene> scene = startScene::createScene();
        app.run(scene);
        app.frames(1);
        return dynamic_cast<startScene*>(scene->children().front().get());
    }
    selectScene* openSelect() {
        if (!below) {
            below = vmq::Scene::create();
            app.run(below);
        }
        vmq::RefPtr<vmq::Scene> scene = selectScene::createScene();
        auto* select = dynamic_cast<selectScene*>(scene->children().front().get());
        vmq::Director::instance().pushScene(scene);
        app.frames(1);
        return select;
    }
};

// The title's buttons all on screen and apart, with the endless button locked and unlocked
// (unlocked it hangs lower under PLAY).
TEST_F(LayoutFit, TitleButtonsStayOnScreenAndApart) {
    for (const bool unlocked : {false, true}) {
        SCOPED_TRACE(unlocked ? "endless unlocked" : "endless locked");
        store.setBool(sk::kMaximumEnable, unlocked);
        startScene* title = openTitle();
        ASSERT_NE(title, nullptr);
        const std::vector<std::pair<const char*, vmq::Node*>> buttons = {
            {"PLAY", title->widgets().normalButton},
            {"ENDLESS", title->widgets().extremeButton},
            {"settings", title->widgets().configButton},
            {"shop", title->widgets().shopButton}};
        for (size_t i = 0; i < buttons.size(); ++i) {
            const vmq::Rect a = drawnBox(buttons[i].second);
            EXPECT_TRUE(boxInside(a, kScreen))
                << buttons[i].first << " leaves the screen: " << describeBox(a);
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                EXPECT_FALSE(boxesCross(a, drawnBox(buttons[j].second)))
                    << buttons[i].first << " covers " << buttons[j].first;
            }
        }
    }
}

// The level select's top bar with 5000 roses and a running heart countdown: each count inside
// its counter, clear of the icon at the counter's left end (the rose icon is a circle as tall
// as the counter, the heart is its own sprite), and each level's number and stars inside its
// button with the stars apart.
TEST_F(LayoutFit, LevelSelectCountsAndStarsFitTheirBoxes) {
    store.setInteger(sk::kMeigui, 5000);
    store.setString(sk::kStarnum, "3210" + std::string(44, '0'));
    store.setString(sk::kUnlock, "1111" + std::string(44, '0'));
    selectScene* first = openSelect();
    ASSERT_NE(first, nullptr);
    // Starting level 1 spends a heart and starts the clock; the next level select counts down.
    const vmq::Rect level1 = drawnBox(first->levelButton(1));
    app.tap(level1.midX(), level1.midY());
    app.advance(0.3);
    vmq::Director::instance().popScene();
    app.frames(2);
    vmq::Director::instance().popScene();
    app.frames(2);
    selectScene* select = openSelect();
    ASSERT_NE(select, nullptr);
    const selectScene::Widgets w = select->widgets();
    ASSERT_NE(w.topBar, nullptr);
    const selectSceneLayer::Widgets bar = w.topBar->widgets();
    ASSERT_NE(w.countdownLabel->getString().find(':'), std::string::npos)
        << "the clock is not counting: " << w.countdownLabel->getString();
    ASSERT_EQ(w.roseLabel->getString(), "5000");

    const vmq::Rect roseBar = drawnBox(bar.roseCounter);
    const vmq::Rect roses = drawnBox(w.roseLabel);
    EXPECT_TRUE(boxInside(roses, roseBar)) << describeBox(roses) << " in " << describeBox(roseBar);
    const vmq::Rect roseIcon{roseBar.minX(), roseBar.minY(), roseBar.size.height,
                             roseBar.size.height};
    EXPECT_FALSE(boxesCross(roses, roseIcon)) << "the rose count touches its icon";

    const vmq::Rect heartBar = drawnBox(bar.heartCounter);
    const vmq::Rect clock = drawnBox(w.countdownLabel);
    EXPECT_TRUE(boxInside(clock, heartBar))
        << describeBox(clock) << " in " << describeBox(heartBar);
    EXPECT_FALSE(boxesCross(clock, drawnBox(w.heartIcon))) << "the countdown covers the heart";
    EXPECT_TRUE(boxInside(drawnBox(w.heartIcon), heartBar));

    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const vmq::Rect button = drawnBox(select->levelButton(n));
        const auto& stars = select->starsUnder(n);
        ASSERT_EQ(stars.size(), 3u);
        for (size_t k = 0; k < stars.size(); ++k) {
            const vmq::Rect s = drawnBox(stars[k]);
            EXPECT_TRUE(boxInside(s, button)) << "star " << k << " " << describeBox(s);
            if (k > 0) {
                EXPECT_FALSE(boxesCross(s, drawnBox(stars[k - 1]))) << "stars " << k;
            }
        }
    }
    EXPECT_TRUE(boxInside(drawnBox(bar.backButton), kScreen));
}

// The shop with 5000 roses, once slid in: every word, count, tag and button inside the board,
// none crossing another (the close button on the board's corner is allowed past the board's
// edge, but no text may run under it).
TEST_F(LayoutFit, ShopTextsAndButtonsStayOnTheBoardAndApart) {
    store.setInteger(sk::kMeigui, 5000);
    below = vmq::Scene::create();
    app.run(below);
    vmq::RefPtr<shopLayer> shop = shopLayer::create();
    shop->initBGL();
    below->addChild(shop);
    app.advance(0.5);
    const shopLayer::Widgets w = shop->widgets();
    ASSERT_EQ(w.roseLabel->getString(), "5000");
    ASSERT_NE(w.characters, nullptr);
    const buyGuyLayer::Widgets tab = w.characters->widgets();
    const vmq::Rect board = insideFrame(drawnBox(w.board));
    std::vector<std::pair<std::string, vmq::Node*>> items = {{"title", w.title},
                                                             {"HEROES tab", w.tabButton},
                                                             {"I HAVE", w.caption},
                                                             {"rose count", w.roseLabel},
                                                             {"CHOSEN", tab.marker},
                                                             {"character 2 button", tab.bfxBtn},
                                                             {"character 4 button", tab.szjBtn}};
    for (const char* tag : {"shop_cloth_buy2", "shop_cloth_buy4"}) {
        vmq::Node* n = app.find(tag);
        ASSERT_NE(n, nullptr) << tag;
        items.push_back({tag, n});
    }
    for (size_t i = 0; i < items.size(); ++i) {
        const vmq::Rect a = drawnBox(items[i].second);
        EXPECT_TRUE(boxInside(a, board)) << items[i].first << " " << describeBox(a)
                                         << " leaves the board " << describeBox(board);
        EXPECT_FALSE(boxesCross(a, drawnBox(w.closeItem)))
            << items[i].first << " runs under the close button";
        for (size_t j = i + 1; j < items.size(); ++j) {
            EXPECT_FALSE(boxesCross(a, drawnBox(items[j].second)))
                << items[i].first << " " << describeBox(a) << " crosses " << items[j].first << " "
                << describeBox(drawnBox(items[j].second));
        }
    }
}

}  // namespace
