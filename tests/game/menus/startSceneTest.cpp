/*
 * Drives the title screen through a headless engine and checks what each press does to the save,
 * the scene stack and the title's own children. A test first puts its save values or host answers
 * in place, then calls open(), which runs a new title scene, and then presses widgets or advances
 * frames. The save store, the fake host and the static flags of startScene link the cases to the
 * screen. Expectations about panels count the title's children, while those about new screens look
 * at the director's running scene.
 */
#include "menus/startScene.h"

#include <gtest/gtest.h>

#include "core/SaveStore.h"
#include "core/SavedKeys.h"
#include "engine/director/Director.h"
#include "level/GameFunc.h"
#include "menus/configLayer.h"
#include "menus/jiesuoLayer.h"
#include "menus/selectScene.h"
#include "menus/shopLayer.h"
#include "tests/kit/menus/MenuTestKit.h"

namespace sk = savedkey;

namespace {

class TitleTest : public ::testing::Test, public MenuTest {
  protected:
    SaveStore& store = currentSaveStore();
    // Not owned: the running scene holds the title, so this pointer is good only until the next
    // open() replaces that scene.
    startScene* title = nullptr;

    // May be called again within a test to show how a fresh title reads changed saves or host
    // answers. The title must be the scene's first child for the cast to find it.
    void open() {
        vmq::RefPtr<vmq::Scene> scene = startScene::createScene();
        app.run(scene);
        title = dynamic_cast<startScene*>(scene->children().front().get());
        ASSERT_NE(title, nullptr);
    }
    /// Taps the middle of `b` and lets the 0.1 s press feedback finish.
    void press(const vmq::Sprite* b) {
        const vmq::Rect box = b->getBoundingBox();
        app.tap(box.midX(), box.midY());
        // Twice the feedback time, so the button's action has run by the time the caller checks.
        app.advance(0.2);
    }
};

TEST_F(TitleTest, FreshInstallShowsTheLockedExtremeButtonAndPressingItOnlyOpensTheNotice) {
    open();
    EXPECT_TRUE(showsFile(title->widgets().extremeButton, "image/start/btnMode2Lock.png"));
    const float h = title->widgets().extremeButton->getContentSize().height;
    // The button sits 0.3 of its own height below the normal button's lower edge; a height of 100
    // puts it 30 points under that edge.
    EXPECT_FLOAT_EQ(title->widgets().extremeButton->getPosition().y,
                    title->widgets().normalButton->getBoundingBox().minY() - h * 0.3f);

    press(title->widgets().extremeButton);
    EXPECT_EQ(childrenOf<jiesuoLayer>(title), 1);
    EXPECT_FALSE(store.getBool(sk::kMaximum, false));
    EXPECT_EQ(store.getInteger(sk::kFuhuoNum, -1), -1);  // never written
    // The running scene is still the title's parent, so the locked press started no level.
    EXPECT_EQ(vmq::Director::instance().runningScene(), title->getParent());
}

TEST_F(TitleTest, UnlockedAtLaunchStartsARandomLevelWithTheRunZeroed) {
    // Stored before open() so that the title is built already unlocked. The 4 and the 9 are
    // leftovers of an earlier run, which makes the later zeros proof of a reset.
    store.setBool(sk::kMaximumEnable, true);
    store.setInteger(sk::kFuhuoNum, 4);
    store.setInteger(sk::kMaximumDanqianguoguanshu, 9);
    open();
    EXPECT_TRUE(showsFile(title->widgets().extremeButton, "image/start/btnMode2.png"));
    const float h = title->widgets().extremeButton->getContentSize().height;
    EXPECT_FLOAT_EQ(title->widgets().extremeButton->getPosition().y,
                    title->widgets().normalButton->getBoundingBox().minY() - h * 0.3f);

    press(title->widgets().extremeButton);
    EXPECT_TRUE(store.getBool(sk::kMaximum, false));
    EXPECT_EQ(store.getInteger(sk::kFuhuoNum, -1), 0);
    EXPECT_EQ(store.getInteger(sk::kMaximumDanqianguoguanshu, -1), 0);
    auto* level = dynamic_cast<GameFunc*>(
        vmq::Director::instance().runningScene()->getChildByTag(GameFunc::kTag));
    ASSERT_NE(level, nullptr);
    // The stage is drawn at random, so only its range of 1 to 48 can be checked.
    EXPECT_GE(level->state().stage, 1);
    EXPECT_LE(level->state().stage, 48);
}

TEST_F(TitleTest, UnlockedWhileShowingChangesOnlyThePicture) {
    open();
    const vmq::Vec2 before = title->widgets().extremeButton->getPosition();
    // The unlock is stored while the title is already up; one frame is enough for the picture to
    // follow, and the button must not move.
    store.setBool(sk::kMaximumEnable, true);
    app.frames(1);
    EXPECT_TRUE(showsFile(title->widgets().extremeButton, "image/start/btnMode2.png"));
    EXPECT_EQ(title->widgets().extremeButton->getPosition(), before);
}

TEST_F(TitleTest, NormalModeAlwaysWritesMaximumFalseAndPushesTheLevelSelect) {
    // Starts from true, and is read back below with true as the default, so neither an untouched
    // nor a missing key can pass as a written false.
    store.setBool(sk::kMaximum, true);
    open();
    press(title->widgets().normalButton);
    EXPECT_FALSE(store.getBool(sk::kMaximum, true));
    vmq::Scene* top = vmq::Director::instance().runningScene();
    ASSERT_NE(top, title->getParent());
    EXPECT_EQ(childrenOf<selectScene>(top), 1);
}

TEST_F(TitleTest, SettingsAndShopOpenAsPanelsOfTheTitle) {
    open();
    press(title->widgets().configButton);
    EXPECT_EQ(childrenOf<configLayer>(title), 1);
    app.advance(0.5);
    // The open panel takes every touch: the shop button under it does nothing.
    press(title->widgets().shopButton);
    EXPECT_EQ(childrenOf<shopLayer>(title), 0);
}

TEST_F(TitleTest, HiddenHostButtonsCannotBePressedAndShowWhenTheHostSays) {
    open();
    EXPECT_FALSE(title->widgets().moreButton->isVisible());
    EXPECT_FALSE(title->widgets().noticeButton->isVisible());
    // The box of a hidden button still has a middle, so the press is aimed exactly where the
    // button would be.
    const vmq::Rect more = title->widgets().moreButton->getBoundingBox();
    EXPECT_NE(title->pressAt({more.midX(), more.midY()}), title->widgets().moreButton);

    // The answers are set before the title is opened again, because the new title's buttons are
    // the ones expected to show.
    host->booleanAnswers = {{"announcement", true}, {"gameMore", true}};
    open();
    EXPECT_TRUE(title->widgets().moreButton->isVisible());
    EXPECT_TRUE(title->widgets().noticeButton->isVisible());
    EXPECT_TRUE(title->widgets().moreDot->isVisible());
    press(title->widgets().moreButton);
    EXPECT_FALSE(title->widgets().moreDot->isVisible());
    EXPECT_EQ(host->countCommands("showMoreGame"), 1);
}

TEST_F(TitleTest, ThePlayChannelShowsMoreGames) {
    // The channel answer alone reveals the more-games button; the notice button stays hidden
    // without its own answer.
    host->textAnswers["getChannel"] = "play";
    open();
    EXPECT_TRUE(title->widgets().moreButton->isVisible());
    EXPECT_FALSE(title->widgets().noticeButton->isVisible());
}

TEST_F(TitleTest, TheFigureShowsOnlyForCharacterOne) {
    store.setInteger(sk::kJueseIndex, 2);
    open();
    app.frames(2);
    EXPECT_EQ(title->widgets().figure, nullptr);
    EXPECT_FALSE(startScene::changeJuese);

    // Index and flag change together on a live title: the raised flag makes the next frame pick up
    // character one.
    store.setInteger(sk::kJueseIndex, 1);
    startScene::changeJuese = true;
    app.frames(1);
    ASSERT_NE(title->widgets().figure, nullptr);
    // Exactly one action: a figure that stood still would have none, and one animated twice would
    // have two.
    EXPECT_EQ(title->widgets().figure->getNumberOfRunningActions(), 1u);
}

TEST_F(TitleTest, BackKeyAsksTheHostToEndTheGameAlsoUnderAnotherScreen) {
    open();
    app.key(vmq::KeyCode::Back);
    EXPECT_EQ(host->countCommands("exitGame"), 1);
    press(title->widgets().normalButton);
    // The level select is now on top, yet the count rises from 1 to 2, so the key still reaches
    // the host from under another screen.
    app.key(vmq::KeyCode::Back);
    EXPECT_EQ(host->countCommands("exitGame"), 2);
}

TEST_F(TitleTest, MusicSwitchesComeFromTheSave) {
    store.setBool(sk::kMusic, false);
    store.setBool(sk::kEffect, false);
    open();
    EXPECT_FALSE(startScene::MusicOn);
    EXPECT_FALSE(startScene::EffectOn);
    EXPECT_EQ(app.audio().countOf(vmq::AudioOp::PlayMusic), 0u);

    // Only the music switch is turned back on; the reopened title reads it and starts the theme.
    store.setBool(sk::kMusic, true);
    open();
    EXPECT_EQ(app.audio().heldMusic(), "res/audio/theme.mp3");
    EXPECT_TRUE(app.audio().isMusicPlaying());
}

}  // namespace
