// The interface is heard: a press that starts plays the button sound once (a press the gate
// refuses plays nothing), a page turn of the level select plays the page sound once however
// it turns, and neither plays with sound effects switched off.

#include <gtest/gtest.h>

#include "core/UiSound.h"
#include "engine/director/Director.h"
#include "menus/selectScene.h"
#include "menus/startScene.h"
#include "tests/kit/menus/MenuTestKit.h"

namespace {

class UiSounds : public MenuScreenTest {
  protected:
    std::size_t heard(UiSound sound) {
        return app.audio().countOf(vmq::AudioOp::PlayEffect, uisound::path(sound));
    }
};

TEST_F(UiSounds, APressIsHeardOnceAndARefusedOneNotAtAll) {
    for (const bool effects : {true, false}) {
        SCOPED_TRACE(effects ? "effects on" : "effects off");
        vmq::RefPtr<vmq::Scene> scene = startScene::createScene();
        app.run(scene);
        startScene::EffectOn = effects;  // after the title loaded the saved switch
        auto* title = dynamic_cast<startScene*>(scene->children().front().get());
        ASSERT_NE(title, nullptr);
        app.audio().clear();
        const vmq::Rect box = title->widgets().normalButton->getBoundingBox();
        app.tap({box.midX(), box.midY()});
        app.advance(0.05);
        app.tap({box.midX(), box.midY()});  // during the first press's feedback: refused
        app.advance(0.6);
        EXPECT_EQ(heard(UiSound::Button), effects ? 1u : 0u);
        app.director().reset();
    }
    startScene::EffectOn = true;
}

// The level buttons act at once, without the press feedback, and are heard all the same.
TEST_F(UiSounds, ALevelButtonIsHeard) {
    vmq::RefPtr<vmq::Scene> below;
    selectScene* select = openLevelSelect(app, below);
    ASSERT_NE(select, nullptr);
    app.audio().clear();
    select->pressLevel(1);
    EXPECT_EQ(heard(UiSound::Button), 1u);
}

TEST_F(UiSounds, APageTurnIsHeardOnceWhateverTurnsIt) {
    using vmq::KeyCode;
    vmq::RefPtr<vmq::Scene> below;
    selectScene* select = openLevelSelect(app, below);
    ASSERT_NE(select, nullptr);
    app.frames(2);
    EXPECT_EQ(heard(UiSound::PageTurn), 0u) << "showing the first page is no turn";

    app.key(KeyCode::Right);
    app.advance(1.0);
    EXPECT_EQ(heard(UiSound::PageTurn), 1u);
    app.key(KeyCode::PageDown);
    app.advance(1.0);
    EXPECT_EQ(heard(UiSound::PageTurn), 2u);
    app.key(KeyCode::Left);
    app.advance(1.0);
    EXPECT_EQ(heard(UiSound::PageTurn), 3u);

    startScene::EffectOn = false;
    app.key(KeyCode::Left);
    app.advance(1.0);
    EXPECT_EQ(select->widgets().pageView->getCurrentPageIndex(), 0);
    EXPECT_EQ(heard(UiSound::PageTurn), 3u) << "effects off";
    startScene::EffectOn = true;
    app.key(KeyCode::Left);
    app.advance(1.0);
    EXPECT_EQ(heard(UiSound::PageTurn), 3u) << "the first page holds: no turn";
}

}  // namespace
