#include <gtest/gtest.h>

#include "core/SavedKeys.h"
#include "engine/asset/TextureCache.h"
#include "menus/startScene.h"
#include "overlays/GameOver.h"
#include "platform/PlatformHandler.h"
#include "stamina/BCTL.h"
#include "tests/kit/overlays/PanelTestKit.h"

using namespace paneltest;
namespace sk = savedkey;

class GameOverPanel : public PanelTest {
  protected:
    // The game-over board of `stage` over a stand-in level, opened as a death opens it.
    GameOver* over(int stage) {
        // Kept so that tests can tell whether the level's scene is still the running one.
        lost = openLevelStandIn();
        auto p = GameOver::create(stage);
        if (!p) return nullptr;
        p->initSpr();
        lost->addChild(p);
        app.advance(0.2);
        // The scene now holds the board, so the plain pointer stays good while that scene lives.
        return p.get();
    }
    vmq::Scene* lost = nullptr;
};

TEST_F(GameOverPanel, ADeathInTheGameOpensItAndCountsIt) {
    store.setInteger(sk::kDieCount, 4);
    // The handler is a single shared object whose count may already be above zero, so only the
    // difference is checked.
    const int lossesBefore = PlatformHandler::getInstance()->loseCount;
    below = pushBelow();
    GameFunc* g = startLevel(3, deadlyLevel());
    ASSERT_NE(g, nullptr);
    // The moment of death depends on the level's play, so the test waits for the board, for at
    // most 6 seconds.
    ASSERT_TRUE(advanceUntil([&] { return panel<GameOver>() != nullptr; }, 6));
    EXPECT_EQ(store.getInteger(sk::kDieCount, 0), 5);
    EXPECT_EQ(PlatformHandler::getInstance()->loseCount, lossesBefore + 1);
    app.advance(0.2);
    GameOver* p = panel<GameOver>();
    // Placed at 0.4 of its height above the screen, it slides by 0.45 of it: just below centre.
    const float H = app.director().visibleSize().height;
    const float ch = p->widgets().board->getContentSize().height;
    // The two shares leave the board 0.025 of its height below the middle; a board 400 high ends
    // 10 points under it.
    EXPECT_NEAR(p->widgets().board->getPosition().y, H / 2 + ch * 0.2f - ch * 0.225f, 0.01);
}

TEST_F(GameOverPanel, NormalModeShowsTheChapterPicturesAndKeepsTheCause) {
    GameOver::man = true;
    GameOver* p = over(13);
    ASSERT_NE(p, nullptr);
    auto& textures = app.director().textureCache();
    vmq::Texture* die = textures.addImage("image/over/die_girl.png");
    vmq::Texture* text = textures.addImage("image/over/fail_girl.png");
    // Compared by pointer, which works because the cache gives the same texture for the same path.
    EXPECT_EQ(p->widgets().failPicture->getTexture(), die);
    EXPECT_EQ(p->widgets().failText->getTexture(), text);
    EXPECT_TRUE(GameOver::man);
    // In normal mode the share item is not created at all; in extreme mode it exists but may be
    // hidden.
    EXPECT_EQ(p->widgets().shareItem, nullptr);
}

TEST_F(GameOverPanel, ExtremeModeKeepsTheBestRun) {
    const struct {
        int run, best;
        int shownBest;
        bool badge;
    } cases[] = {
        {5, 5, 5, false}, {5, 4, 5, true}, {0, -1, 0, false},  // nothing stored yet
    };
    for (const auto& c : cases) {
        store.clear();
        store.setBool(sk::kMaximum, true);
        store.setInteger(sk::kMaximumDanqianguoguanshu, c.run);
        if (c.best >= 0) store.setInteger(sk::kMaxguoguan, c.best);
        // Two causes are set at once to show which is found first: dogdie is cleared and overSide
        // is left as it was.
        GameOver::overSide = true;
        GameOver::dogdie = true;
        GameOver* p = over(7);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->widgets().currentLabel->getString(), std::to_string(c.run));
        EXPECT_EQ(p->widgets().bestLabel->getString(), std::to_string(c.shownBest));
        EXPECT_EQ(p->widgets().newRecord->isVisible(), c.badge) << c.run << " " << c.best;
        // The key may exist only if it was stored before or a record was made; a run of 0 must not
        // create it.
        EXPECT_EQ(store.contains(sk::kMaxguoguan), c.best >= 0 || c.badge);
        // Only the first cause found is cleared.
        EXPECT_FALSE(GameOver::dogdie);
        EXPECT_TRUE(GameOver::overSide);
        EXPECT_TRUE(p->widgets().failPicture->isVisible());
        EXPECT_FALSE(p->widgets().shareItem->isVisible());  // no host: "open_share" is not "true"
        app.director().popScenes(2);
        app.frames(1);
    }
}

TEST_F(GameOverPanel, RetrySpendsAHeartOrOpensTheRefillBoard) {
    GameOver* p = over(3);
    // With 16:00 still to wait no heart is left, so the retry opens the refill board and leaves
    // the clock alone.
    storeClock(16, 0);
    tapOn(p->widgets().restartItem);
    app.advance(0.15);
    EXPECT_NE(panel<BCTL>(), nullptr);
    EXPECT_EQ(app.scene(), lost);
    EXPECT_GE(store.getInteger(sk::kCountMin, 0), 15);
    // The board stays usable once the refill board has gone.
    panel<BCTL>()->removeFromParent();
    // At 14:30 one heart is left. Spending it adds three minutes, giving 17:30 and a heart count
    // of 0.
    store.setInteger(sk::kCountMin, 14);
    store.setInteger(sk::kCountSec, 30);
    tapOn(p->widgets().restartItem);
    app.advance(0.15);
    ASSERT_NE(running(), nullptr);
    EXPECT_EQ(running()->state().stage, 3);
    EXPECT_EQ(store.getInteger(sk::kCountMin, 0), 17);
    EXPECT_EQ(store.getInteger(sk::kTl, -1), 0);
}

TEST_F(GameOverPanel, ExtremeRetryStartsANewRunWithoutAHeart) {
    store.setBool(sk::kMaximum, true);
    store.setInteger(sk::kMaximumDanqianguoguanshu, 3);
    // The same clock that blocks a normal retry: here the level starts anyway, the clock stays at
    // 16 and the run goes back to 0.
    storeClock(16, 0);
    GameOver* p = over(3);
    tapOn(p->widgets().restartItem);
    app.advance(0.15);
    ASSERT_NE(running(), nullptr);
    EXPECT_EQ(store.getInteger(sk::kMaximumDanqianguoguanshu, -1), 0);
    EXPECT_EQ(store.getInteger(sk::kCountMin, 0), 16);
    EXPECT_EQ(panel<BCTL>(), nullptr);
}

TEST_F(GameOverPanel, BackPopsTheLevelAQuarterSecondAfterThePressAndOnlyOnce) {
    GameOver* p = over(3);
    tapOn(p->widgets().selectItem);
    tapOn(p->widgets().restartItem);  // too late: back has begun
    EXPECT_EQ(app.scene(), lost);
    // The press takes 0.1 s, the slide out 0.15 s and the wait 0.1 s.
    app.advance(0.3);
    EXPECT_EQ(app.scene(), lost);
    EXPECT_TRUE(startScene::backToSelect);
    app.advance(0.05);
    EXPECT_EQ(app.scene(), below);
    EXPECT_EQ(store.getInteger(sk::kCountMin, 0), 0);  // no heart spent by the late retry
}
