// The chapter board's pictures and single leave, the extreme result board's best run, and the
// tip's pulse range.

#include <algorithm>
#include <string>

#include "core/SavedKeys.h"
#include "menus/startScene.h"
#include "overlays/GameOver.h"
#include "overlays/fiveStageLayer.h"
#include "overlays/tipLayer.h"
#include "tests/kit/overlays/PanelTestKit.h"

namespace sk = savedkey;
using paneltest::BoardTest;

class ChapterBoard : public BoardTest {};

TEST_F(ChapterBoard, StoryPictureScaleAndLiftFollowTheChapter) {
    // The lift is a share of 0.8 of the picture's height, whatever the scale in the same row. For
    // level 12 that is 0.8 * 0.19, so the picture sits 0.152 of its unscaled height above the
    // board's position.
    const struct {
        int level;
        float scale, lift;
    } cases[] = {{12, 0.5f, 0.19f}, {24, 0.6f, 0.25f}, {36, 0.6f, 0.26f}, {48, 0.6f, 0.23f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        auto p = fiveStageLayer::create(c.level);
        ASSERT_NE(p, nullptr);
        p->initspr();
        EXPECT_FLOAT_EQ(p->widgets().story->getScale(), c.scale);
        EXPECT_NEAR(p->widgets().story->getPosition().y,
                    p->widgets().board->getPosition().y +
                        p->widgets().story->getContentSize().height * 0.8f * c.lift,
                    0.01);
        EXPECT_NEAR(p->widgets().board->getPosition().y, H() / 2 - 10, 0.01);
        // The button's position is 0.45 of its height above the board's lower edge.
        EXPECT_NEAR(p->widgets().button->getPosition().y,
                    p->widgets().board->getBoundingBox().minY() +
                        p->widgets().button->getContentSize().height * 0.45f,
                    0.01);
    }
}

TEST_F(ChapterBoard, ATapDuringThePressLeavesOnlyOnce) {
    for (int level : {12, 48}) {
        SCOPED_TRACE(level);
        // The title lies at the bottom of the stack, with the level select and the level above it,
        // so the scene reached tells how far the board went back.
        auto title = vmq::Scene::create();
        app.run(title);
        vmq::Scene* scene = openLevelStandIn();  // level select, then the level
        auto p = fiveStageLayer::create(level);
        p->setPosition(0, H());
        p->initspr();
        scene->addChild(p);
        app.advance(0.2);
        tapOn(p->widgets().button);
        // No time passes between the two taps. If both counted for level 12, the second leave
        // would go past the level select.
        tapOn(p->widgets().button);  // within the 0.1 s press
        app.advance(0.2);
        // 12: back to the level select, which is asked to turn its page; 48: to the title.
        EXPECT_EQ(app.scene(), level == 12 ? below : title.get());
        EXPECT_EQ(startScene::movepageView, level == 12);
        EXPECT_TRUE(startScene::backToSelect);
        // These flags are static and would carry over into the next case, hiding a board that
        // failed to set them.
        startScene::movepageView = startScene::backToSelect = false;
    }
}

class ResultBoard : public BoardTest {};

TEST_F(ResultBoard, TheBestRunIsKeptAndOnlyALongerRunIsARecord) {
    // A badge needs a run longer than the stored best: 5 against 5 gives none, 5 against 4 does. A
    // run of 0 with nothing stored writes no key, so the read gives -1 while the label shows 0. A
    // run of 1 is enough for a first record.
    const struct {
        int run;
        int best;  // -1: never stored
        int storedBest;
        bool badge;
    } cases[] = {
        {5, 5, 5, false}, {5, 4, 5, true}, {0, -1, -1, false}, {3, 9, 9, false}, {1, -1, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.run << " vs " << c.best);
        store.setBool(sk::kMaximum, true);
        store.setInteger(sk::kMaximumDanqianguoguanshu, c.run);
        // Skipped for -1 so that the key is truly absent, not stored as a negative number.
        if (c.best >= 0) store.setInteger(sk::kMaxguoguan, c.best);
        GameOver::man = true;
        vmq::Scene* scene = openLevelStandIn();
        // Read before the board is made, so that the check below measures just this board's one
        // added death.
        const int deaths = store.getInteger(sk::kDieCount, 0);
        auto p = GameOver::create(7);
        ASSERT_NE(p, nullptr);
        p->initSpr();
        scene->addChild(p);
        EXPECT_EQ(store.getInteger(sk::kMaxguoguan, -1), c.storedBest);
        EXPECT_EQ(p->widgets().newRecord->isVisible(), c.badge);
        EXPECT_EQ(p->widgets().currentLabel->getString(), std::to_string(c.run));
        EXPECT_EQ(p->widgets().bestLabel->getString(), std::to_string(std::max(c.storedBest, 0)));
        EXPECT_EQ(store.getInteger(sk::kDieCount, 0), deaths + 1);
        EXPECT_TRUE(p->widgets().failPicture->isVisible());
        EXPECT_FALSE(GameOver::man);  // the first cause found is cleared in extreme mode
        app.director().popScenes(2);
        app.frames(1);
        store.clear();
    }
}

class Tip : public BoardTest {};

TEST_F(Tip, PulsesBetweenHalfAndSevenTenths) {
    auto tip = tipLayer::create();
    ASSERT_NE(tip, nullptr);
    vmq::Scene* scene = openLevelStandIn();
    scene->addChild(tip, 0, 2222222);
    EXPECT_FLOAT_EQ(tip->hintPicture()->getScale(), 0.5f);
    EXPECT_NEAR(tip->hintPicture()->getPosition().x, W() / 4.4f, 0.01);
    EXPECT_NEAR(tip->hintPicture()->getPosition().y, H() / 3.3f, 0.01);
    // Start values outside the expected range on the far side, so the first sample replaces both.
    float low = 1, high = 0;
    for (int f = 0; f < 60 * 3; ++f) {
        app.frames(1);
        low = std::min(low, tip->hintPicture()->getScale());
        high = std::max(high, tip->hintPicture()->getScale());
    }
    // The small margin absorbs float rounding at the two ends of the pulse.
    EXPECT_GE(low, 0.5f - 1e-4f);
    EXPECT_LE(high, 0.7f + 1e-4f);
    // Without this a picture resting at 0.5 would pass the two limits above; the scale has to come
    // close to its top within the 180 frames.
    EXPECT_GT(high, 0.69f);
}
