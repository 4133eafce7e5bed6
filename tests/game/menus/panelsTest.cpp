// The panels opened from the menus: the unlock notice, the character shop and the settings.

#include <gtest/gtest.h>

#include "core/SaveStore.h"
#include "core/SavedKeys.h"
#include "menus/buyGuyLayer.h"
#include "menus/configLayer.h"
#include "menus/jiesuoLayer.h"
#include "menus/shopLayer.h"
#include "menus/startScene.h"
#include "stamina/RoseFeedback.h"
#include "tests/kit/menus/MenuTestKit.h"

namespace sk = savedkey;

namespace {

// Puts a panel on an empty scene and checks what it shows, what it saves and which startScene
// switches and flags it changes. The shop and settings fixtures build on this one: their open()
// adds the panel and lets 0.3 s pass before a test presses anything. Tests write saved values,
// switches or host answers before open(), because the panel takes its first look from them, and
// then act through direct calls or taps. Results are read back from the store, the static
// startScene members, the sprites and the app's audio record. Sound counts add up until the record
// is cleared.
class PanelTest : public ::testing::Test, public MenuTest {
  protected:
    SaveStore& store = currentSaveStore();
    vmq::RefPtr<vmq::Scene> scene;

    void SetUp() override {
        scene = vmq::Scene::create();
        app.run(scene);
    }
};

struct NoticeCase {
    int level;
    bool tip;
    // Compared only when `tip` is set; the plain form's cases leave it empty.
    const char* stars;
};

class NoticeForms : public PanelTest, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(NoticeForms, ShowTheTipAndStarCountOnlyForChapterStarts) {
    const NoticeCase c = GetParam();
    vmq::RefPtr<jiesuoLayer> notice = jiesuoLayer::create();
    notice->initLabel(c.level);
    scene->addChild(notice);
    EXPECT_TRUE(showsFile(notice->widgets().board, c.tip ? "image/jiesuo/unlock_panel.png"
                                                         : "image/jiesuo/unlock_panel1.png"));
    EXPECT_EQ(notice->widgets().tip != nullptr, c.tip);
    if (c.tip) {
        EXPECT_EQ(notice->widgets().starLabel->getString(), c.stars);
    }
    // The board is still on its way when the notice is added; 0.3 s is enough for it to come to
    // rest at half the visible height.
    app.advance(0.3);
    EXPECT_NEAR(notice->widgets().board->getPosition().y, app.director().visibleSize().height / 2,
                0.01);
}

// Chapters hold 12 levels, so 13, 25 and 37 are first levels, and the count shown is 30 for each
// chapter before them: level 37 has three, hence 90. Level 26 shows that being next to a first
// level is not enough.
INSTANTIATE_TEST_SUITE_P(Levels, NoticeForms,
                         ::testing::Values(NoticeCase{13, true, "30"}, NoticeCase{25, true, "60"},
                                           NoticeCase{37, true, "90"}, NoticeCase{26, false, ""},
                                           NoticeCase{2, false, ""}));

TEST_F(PanelTest, TheExtremeNoticeHasOnlyTheCloseButtonAndCloses250msAfterIt) {
    vmq::RefPtr<jiesuoLayer> notice = jiesuoLayer::create();
    notice->createJieSuoMode();
    scene->addChild(notice);
    EXPECT_TRUE(showsFile(notice->widgets().board, "image/jiesuo/unlock_panel2.png"));
    EXPECT_EQ(notice->widgets().tip, nullptr);
    EXPECT_EQ(notice->widgets().starLabel, nullptr);
    app.advance(0.3);
    notice->CloseCallback(nullptr);
    // The two waits bracket the delay: at 0.2 s the notice must still be there, at 0.3 s it must
    // be gone.
    app.advance(0.2);
    EXPECT_EQ(childrenOf<jiesuoLayer>(scene), 1);
    app.advance(0.1);
    EXPECT_EQ(childrenOf<jiesuoLayer>(scene), 0);
}

class ShopTest : public PanelTest {
  protected:
    shopLayer* shop = nullptr;
    buyGuyLayer* tab = nullptr;
    // Copied once in open(). The panel shows and hides these same nodes instead of making new
    // ones, so the copy stays usable after a purchase or a choice.
    buyGuyLayer::Widgets characters;  // the tab's buttons and marker
    void open() {
        vmq::RefPtr<shopLayer> panel = shopLayer::create();
        panel->initBGL();
        scene->addChild(panel);
        shop = panel.get();
        tab = panel->widgets().characters;
        ASSERT_NE(tab, nullptr);
        characters = tab->widgets();
        app.advance(0.3);
    }
};

TEST_F(ShopTest, FreshInstallOwnsCharacterOneAndShowsItChosen) {
    open();
    // The string has one place per character, counted from 1, where '1' means owned: "100000" owns
    // character 1 only, "100100" owns 1 and 4.
    EXPECT_EQ(store.getString(sk::kJuese, ""), "100000");
    // The chosen character's button is hidden and the marker stands at its position, so the two
    // are checked together.
    EXPECT_FALSE(characters.zkBtn->isVisible());
    EXPECT_EQ(characters.marker->getPosition(), characters.zkBtn->getPosition());
    EXPECT_TRUE(characters.bfxBtn->isVisible());
    EXPECT_TRUE(characters.szjBtn->isVisible());
}

TEST_F(ShopTest, ExactlyAThousandRosesBuyCharacterFourWithoutChoosingIt) {
    // This is the exact price, so it catches a comparison that asks for more than the price: 1000
    // - 1000 leaves 0 and the purchase goes through.
    store.setInteger(sk::kMeigui, 1000);
    open();
    tab->pressCharacter(4);
    EXPECT_EQ(store.getInteger(sk::kMeigui, -1), 0);
    EXPECT_EQ(store.getString(sk::kJuese, ""), "100100");
    EXPECT_EQ(store.getInteger(sk::kJueseIndex, 1), 1);
    EXPECT_TRUE(startScene::refreshMG);
    // The store changes at once, but the label catches up on a timer, so the text is read only
    // after a little over a second.
    app.advance(1.05);
    EXPECT_EQ(shop->widgets().roseLabel->getString(), "0");

    tab->pressCharacter(4);  // owned now: chosen
    // The fallback of 0 is not a valid result here, so a choice that was never written fails the
    // check. The second press must also leave the roses alone.
    EXPECT_EQ(store.getInteger(sk::kJueseIndex, 0), 4);
    EXPECT_EQ(store.getInteger(sk::kMeigui, -1), 0);
}

TEST_F(ShopTest, NineHundredNinetyNineRosesBuyNothing) {
    // One below the price. Roses, ownership and the refresh flag must all stay as they were.
    store.setInteger(sk::kMeigui, 999);
    open();
    tab->pressCharacter(2);
    EXPECT_EQ(store.getInteger(sk::kMeigui, -1), 999);
    EXPECT_EQ(store.getString(sk::kJuese, ""), "100000");
    EXPECT_FALSE(startScene::refreshMG);
}

// What the player cannot pay for looks it, and a refused BUY shakes, flashes and sounds.
TEST_F(ShopTest, TooFewRosesGreyTheCharactersAndARefusedBuyIsSeenAndHeard) {
    store.setInteger(sk::kMeigui, 999);
    open();
    EXPECT_EQ(characters.bfxBtn->getColor(), rosefeedback::kUnaffordable);
    EXPECT_EQ(characters.szjBtn->getColor(), rosefeedback::kUnaffordable);
    EXPECT_EQ(characters.zkBtn->getColor(), rosefeedback::kPlain) << "owned: plain";
    app.audio().clear();
    // Taken before the press, because the shake moves the button and must bring it back to exactly
    // this point.
    const vmq::Vec2 at = characters.bfxBtn->getPosition();
    tab->pressCharacter(2);
    EXPECT_EQ(app.audio().countOf(vmq::AudioOp::PlayEffect, "res/audio/ui_refuse.wav"), 1u);
    EXPECT_EQ(characters.bfxBtn->getColor(), rosefeedback::kRefused);
    EXPECT_EQ(shop->widgets().roseLabel->getColor(), rosefeedback::kRefused) << "the count flashes";
    app.advance(0.05);
    EXPECT_NE(characters.bfxBtn->getPosition(), at) << "shaking";
    // 0.05 s and 0.55 s make 0.6 s, by which time both the shake and the flash have to be over.
    // The button returns to grey, not to plain, since 999 roses still do not pay for it.
    app.advance(0.55);
    EXPECT_EQ(characters.bfxBtn->getPosition(), at);
    EXPECT_EQ(characters.bfxBtn->getColor(), rosefeedback::kUnaffordable) << "back to grey";
    EXPECT_EQ(shop->widgets().roseLabel->getColor(), rosefeedback::kPlain);
    EXPECT_EQ(store.getInteger(sk::kMeigui, -1), 999);

    startScene::EffectOn = false;
    tab->pressCharacter(4);
    // The record was not cleared after the first refusal, so the 1 is that earlier sound; a second
    // one would make it 2.
    EXPECT_EQ(app.audio().countOf(vmq::AudioOp::PlayEffect), 1u) << "no sound with effects off";
}

TEST_F(ShopTest, ABuyIsConfirmedAndWhatIsLeftTooDearTurnsGrey) {
    // Enough for either character but not for both: 1500 - 1000 leaves 500, so buying character 2
    // has to turn character 4 grey in the same press.
    store.setInteger(sk::kMeigui, 1500);
    open();
    EXPECT_EQ(characters.bfxBtn->getColor(), rosefeedback::kPlain);
    EXPECT_EQ(characters.szjBtn->getColor(), rosefeedback::kPlain);
    app.audio().clear();
    tab->pressCharacter(2);
    EXPECT_EQ(app.audio().countOf(vmq::AudioOp::PlayEffect, "res/audio/ui_buy.wav"), 1u);
    EXPECT_EQ(characters.bfxBtn->getColor(), rosefeedback::kConfirmed);
    EXPECT_EQ(characters.szjBtn->getColor(), rosefeedback::kUnaffordable) << "500 roses left";
    app.advance(0.5);
    EXPECT_EQ(characters.bfxBtn->getColor(), rosefeedback::kPlain);
    EXPECT_EQ(store.getString(sk::kJuese, ""), "110000");
}

TEST_F(ShopTest, ChoosingCharacterTwoPutsTheMarkerOnItAndFreesTheOthers) {
    // Character 2 is already owned, so the press chooses it instead of buying it. Character 4 is
    // not owned, yet its button must stay visible and touchable, because that is where it is
    // bought.
    store.setString(sk::kJuese, "110000");
    open();
    tab->pressCharacter(2);
    EXPECT_EQ(store.getInteger(sk::kJueseIndex, 0), 2);
    EXPECT_TRUE(startScene::changeJuese);
    EXPECT_FALSE(characters.bfxBtn->isVisible());
    EXPECT_FALSE(characters.bfxBtn->isTouchEnabled());
    EXPECT_EQ(characters.marker->getPosition(), characters.bfxBtn->getPosition());
    EXPECT_TRUE(characters.zkBtn->isVisible());
    EXPECT_TRUE(characters.zkBtn->isTouchEnabled());
    EXPECT_TRUE(characters.szjBtn->isVisible());
    EXPECT_TRUE(characters.szjBtn->isTouchEnabled());
}

TEST_F(ShopTest, ReopeningShowsOwnedCharactersAtOnceAndTheSavedChoice) {
    store.setString(sk::kJuese, "100100");
    store.setInteger(sk::kJueseIndex, 4);
    open();
    EXPECT_FALSE(startScene::refreshjuese);  // consumed on the first frame
    // Widgets has no entry for this sprite, so it is looked up by node name; a renamed node makes
    // the cast give null.
    auto* status =
        dynamic_cast<vmq::Sprite*>(characters.root->findChildByNameRecursive("shop_cloth_buy4"));
    EXPECT_TRUE(showsFile(status, "image/shop/shop_cloth_buy4.png"));
    EXPECT_FALSE(characters.szjBtn->isVisible());
    EXPECT_TRUE(characters.zkBtn->isVisible());
    EXPECT_EQ(characters.marker->getPosition(), characters.szjBtn->getPosition());
}

TEST_F(ShopTest, ClosingRemovesThePanel) {
    open();
    shop->CloseCallback(nullptr);
    // The second call comes while the first is still closing the panel, and must neither fail nor
    // keep it from being removed.
    shop->CloseCallback(nullptr);
    app.advance(0.4);
    EXPECT_EQ(childrenOf<shopLayer>(scene), 0);
}

class SettingsTest : public PanelTest {
  protected:
    configLayer* panel = nullptr;
    void open() {
        vmq::RefPtr<configLayer> p = configLayer::create();
        scene->addChild(p);
        panel = p.get();
        app.advance(0.3);
    }
    // Uses the sprite's box as screen coordinates, which fits sprites whose parents sit unscaled
    // at the screen's origin. It also taps where a hidden sprite lies, and some tests depend on
    // that.
    void touch(const vmq::Sprite* s) {
        const vmq::Rect b = s->getBoundingBox();
        app.tap(b.midX(), b.midY());
    }
};

TEST_F(SettingsTest, MusicOffShowsTheOffLookAndTurningItOnRestartsTheTitleTrack) {
    startScene::MusicOn = false;
    open();
    const xuanxianLayer* options = panel->widgets().optionsLayer;
    const xuanxianLayer::Widgets switches = options->widgets();
    EXPECT_FALSE(options->showsMusicOn());
    EXPECT_TRUE(showsFrame(switches.musicKnob, "yy_an_2.png"));
    EXPECT_TRUE(showsFrame(switches.musicBack, "sz_gb_db.png"));
    EXPECT_TRUE(options->showsEffectOn());

    touch(switches.musicBack);
    // The fallback is the opposite of the expected value, here and after the second touch, so a
    // switch that changes only the static member and not the store fails.
    EXPECT_TRUE(store.getBool(sk::kMusic, false));
    EXPECT_TRUE(startScene::MusicOn);
    EXPECT_EQ(app.audio().heldMusic(), "res/audio/theme.mp3");
    EXPECT_TRUE(app.audio().isMusicPlaying());
    EXPECT_TRUE(showsFrame(switches.musicKnob, "yy_an_1.png"));

    touch(switches.musicBack);
    EXPECT_FALSE(store.getBool(sk::kMusic, true));
    EXPECT_FALSE(startScene::MusicOn);
    EXPECT_FALSE(app.audio().isMusicPlaying());
}

TEST_F(SettingsTest, TheEffectSwitchSavesAndStartsNoSound) {
    open();
    // Cleared after open(), so that sounds from opening the panel do not count against the switch.
    app.audio().clear();
    touch(panel->widgets().optionsLayer->widgets().effectBack);
    EXPECT_FALSE(store.getBool(sk::kEffect, true));
    EXPECT_FALSE(startScene::EffectOn);
    EXPECT_EQ(app.audio().countOf(vmq::AudioOp::PlayMusic), 0u);
    EXPECT_EQ(app.audio().countOf(vmq::AudioOp::PlayEffect), 0u);
}

struct ShareCase {
    const char* openShare;
    bool shown;
};

// Only the exact text "true" opens sharing; "TRUE" and an empty answer keep the button hidden.
class ShareButton : public SettingsTest, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(ShareButton, ShowsOnlyWhenSharingIsOpen) {
    // The answer has to be in place before the panel is built, since the button's visibility is
    // checked right after open().
    host->textAnswers["open_share"] = GetParam().openShare;
    open();
    const vmq::Sprite* share = panel->widgets().optionsLayer->widgets().shareButton;
    EXPECT_EQ(share->isVisible(), GetParam().shown);
    // Touched even when hidden: an invisible button must send no command, so the count stays 0.
    touch(share);
    app.advance(0.2);
    EXPECT_EQ(host->countCommands("share"), GetParam().shown ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(OpenShare, ShareButton,
                         ::testing::Values(ShareCase{"true", true}, ShareCase{"false", false},
                                           ShareCase{"", false}, ShareCase{"TRUE", false}));

TEST_F(SettingsTest, ThePlayChannelShowsTheSecondAboutPicture) {
    host->textAnswers["getChannel"] = "play";
    open();
    EXPECT_TRUE(showsFile(panel->widgets().aboutLayer->aboutPicture(), "image/config/about2.png"));
}

TEST_F(SettingsTest, WhileTheAboutTabShowsTheSwitchesDoNothing) {
    open();
    const configLayer::Widgets w = panel->widgets();
    const vmq::Sprite* musicSwitch = w.optionsLayer->widgets().musicBack;
    touch(w.aboutTab);
    EXPECT_FALSE(panel->isOptionsSelected());
    EXPECT_FALSE(w.optionsLayer->isVisible());
    EXPECT_TRUE(w.aboutLayer->isVisible());
    // The switch keeps its box while its layer is hidden, so this tap lands exactly where it would
    // otherwise toggle the music.
    touch(musicSwitch);
    EXPECT_TRUE(w.optionsLayer->showsMusicOn());
    EXPECT_TRUE(store.getBool(sk::kMusic, true));
    EXPECT_TRUE(startScene::MusicOn);

    touch(w.optionsTab);
    EXPECT_TRUE(panel->isOptionsSelected());
    // The same tap now works, which shows that the earlier one was ignored because of the tab and
    // not because it missed.
    touch(musicSwitch);
    EXPECT_FALSE(startScene::MusicOn);
}

}  // namespace
