// Level 1's hint: shown at the first landing on a ring of each attempt, never again in that
// attempt, taken away by the launching tap (which still launches), never in another level.

#include "core/SceneNavigator.h"
#include "engine/asset/FileUtils.h"
#include "level/GameFunc.h"
#include "level/LevelScenes.h"
#include "tests/kit/overlays/PanelTestKit.h"

using paneltest::BoardTest;

class TipOnce : public BoardTest {
  protected:
    vmq::Scene* attempt(int stage) {
        vmq::FileUtils::instance().addSearchPath("res");
        vmq::RefPtr<vmq::Scene> scene = SceneNavigator::buildLevelScene(stage);
        EXPECT_NE(scene, nullptr);
        app.run(scene);
        return scene.get();
    }
    GameFunc* layer() { return levelLayerOf(app.scene()); }
    /// Frames until the character rides a ring (or `limit` seconds).
    bool untilLanded(double limit) {
        for (int f = 0; f < limit * 60; ++f) {
            if (!layer()->state().flying) return true;
            app.frames(1);
        }
        return !layer()->state().flying;
    }
};

TEST_F(TipOnce, FirstLandingOfEachLevelOneAttemptOnly) {
    auto screen = vmq::Scene::create();
    app.run(screen);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        vmq::Scene* scene = attempt(1);
        ASSERT_TRUE(untilLanded(6));
        app.frames(1);
        ASSERT_NE(scene->getChildByTag(GameFunc::kTipTag), nullptr);
        EXPECT_TRUE(layer()->state().tipShowing);
        app.tap(100, 100);
        EXPECT_EQ(scene->getChildByTag(GameFunc::kTipTag), nullptr);
        EXPECT_TRUE(layer()->state().flying);
        EXPECT_FALSE(layer()->state().tipShowing);
        // The next landing shows nothing.
        if (untilLanded(6)) {
            app.frames(2);
            EXPECT_EQ(scene->getChildByTag(GameFunc::kTipTag), nullptr);
        }
        app.director().popScene();  // a new attempt builds a new level
        app.frames(1);
    }
}

TEST_F(TipOnce, NeverInAnotherLevel) {
    auto screen = vmq::Scene::create();
    app.run(screen);
    vmq::Scene* scene = attempt(2);
    ASSERT_TRUE(untilLanded(6));
    app.frames(2);
    EXPECT_EQ(scene->getChildByTag(GameFunc::kTipTag), nullptr);
}
