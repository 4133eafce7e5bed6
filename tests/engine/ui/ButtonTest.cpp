/*
 * Sends simulated touches to a button in a running scene and checks clicks, looks and size. The
 * fixture builds the button from two fixture pictures, centres it at 100, 100 and counts clicks
 * through a listener that the tests share. Touches go in through the app, and frames are run where
 * a test needs them handled before it looks.
 */
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "tests/engine/FixtureFiles.h"

namespace {

using vmq::Button;

const std::string kNormal = std::string(vmqtest::kFixtures) + "button.png";
const std::string kPressed = std::string(vmqtest::kFixtures) + "button_pressed.png";
const std::string kWide = std::string(vmqtest::kFixtures) + "tiles.png";

class ButtonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto scene = vmq::Scene::create();
        button = Button::create(kNormal, kPressed);
        ASSERT_TRUE(button);
        button->setPosition(100, 100);  // box 80..120 × 85..115
        button->addClickEventListener([this](Button*) { ++clicks; });
        scene->addChild(button.get());
        app.run(scene.get());
    }

    vmq::testing::HeadlessApp app;
    vmq::RefPtr<Button> button;
    int clicks = 0;
};

TEST_F(ButtonTest, ClicksWhenTheTouchEndsOnIt) {
    app.tap(100, 100);
    EXPECT_EQ(clicks, 1);
    // Ends off the button: no click.
    app.touchDown(100, 100);
    app.touchMove(200, 100);
    app.touchUp(200, 100);
    app.frames();
    EXPECT_EQ(clicks, 1);
    // Begins off the button: no click.
    app.touchDown(200, 100);
    app.touchUp(100, 100);
    app.frames();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, HeldButtonShowsItsPressedLookAndGrows) {
    app.touchDown(100, 100);
    app.frames();
    EXPECT_TRUE(button->isHighlighted());
    const auto& kids = button->children();
    ASSERT_FALSE(kids.empty());
    // The pointer is used again after the release, so the button must change this sprite's texture
    // and scale, not replace the sprite.
    auto* picture = dynamic_cast<vmq::Sprite*>(kids.front().get());
    ASSERT_NE(picture, nullptr);
    EXPECT_FLOAT_EQ(picture->getScale(), 1.1f);
    EXPECT_NE(picture->getTexture()->name().find("button_pressed.png"), std::string::npos);
    app.touchUp(100, 100);
    app.frames();
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_FLOAT_EQ(picture->getScale(), 1.0f);
    EXPECT_EQ(picture->getTexture()->name().find("button_pressed.png"), std::string::npos);
}

TEST_F(ButtonTest, HiddenDisabledOrUntouchableButtonsIgnoreTouches) {
    button->setVisible(false);
    app.tap(100, 100);
    button->setVisible(true);
    button->setTouchEnabled(false);
    app.tap(100, 100);
    button->setTouchEnabled(true);
    button->setEnabled(false);
    app.tap(100, 100);
    EXPECT_EQ(clicks, 0);
    button->setEnabled(true);
    // Shows that the same tap works once all three switches are back on, so the zero above was not
    // a missed touch.
    app.tap(100, 100);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, NewNormalPictureChangesLookAndSize) {
    button->loadTextureNormal(kWide);
    EXPECT_EQ(button->getContentSize(), (vmq::Size{101, 67}));
    // The old picture reached only to x 120. At 101 wide the new one spans 49.5 to 150.5, so 145
    // hits only if the touch area grew too.
    app.tap(100 + 45, 100);  // inside the wider picture only
    EXPECT_EQ(clicks, 1);
    button->loadTextureNormal("no/such/picture.png");  // keeps the old one
    EXPECT_EQ(button->getContentSize(), (vmq::Size{101, 67}));
}

TEST_F(ButtonTest, HandlerMayRemoveTheButton) {
    // Listeners add up: the one from the fixture still counts the click. The fixture's reference
    // keeps the button alive after its removal, so it can be queried below.
    button->addClickEventListener([](Button* b) { b->removeFromParent(); });
    app.tap(100, 100);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->getParent(), nullptr);
}

}  // namespace
