// The pause board against its rules: the cross of buttons around the continue picture, the
// slide that ends in the engine's pause, and what a restart reads, spends and stores.

#include "core/SavedKeys.h"
#include "overlays/GamePause.h"
#include "stamina/BCTL.h"
#include "tests/kit/overlays/PanelTestKit.h"

namespace sk = savedkey;
using paneltest::BoardTest;

class PauseBoard : public BoardTest {
  protected:
    // The scene's child list keeps the board alive once the local p is gone, so the returned
    // pointer is good only while that scene holds the board.
    GamePause* open(int level = 4) {
        vmq::Scene* scene = openLevelStandIn();
        auto p = GamePause::create(level);
        EXPECT_NE(p, nullptr);
        scene->addChild(p);
        return p.get();
    }
};

TEST_F(PauseBoard, ButtonsFormACrossAroundTheContinuePicture) {
    GamePause* p = open();
    const vmq::Vec2 c = p->widgets().continueSprite->getPosition();
    EXPECT_EQ(c, p->widgets().board->getPosition());
    // The centre starts half the scaled board's height above the screen's top: with H() at 300 and
    // a board 200 high, that is 400.
    EXPECT_NEAR(c.y, H() + p->widgets().board->getBoundingBox().size.height / 2, 0.01);
    // Each button stands off the centre by its own content size times 0.675, so one that is 100
    // wide sits 67.5 to the side.
    const auto size = [](vmq::Node* n) { return n->getContentSize() * 0.45f * 1.5f; };
    EXPECT_EQ(p->widgets().effectItem->getPosition(),
              vmq::Vec2(c.x - size(p->widgets().effectItem).width, c.y));
    EXPECT_EQ(p->widgets().restartItem->getPosition(),
              vmq::Vec2(c.x + size(p->widgets().restartItem).width, c.y));
    EXPECT_EQ(p->widgets().musicItem->getPosition(),
              vmq::Vec2(c.x, c.y + size(p->widgets().musicItem).height));
    EXPECT_EQ(p->widgets().selectItem->getPosition(),
              vmq::Vec2(c.x, c.y - size(p->widgets().selectItem).height));
    const auto& items = p->widgets().menu->children();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].get(), p->widgets().effectItem);
    EXPECT_EQ(items[1].get(), p->widgets().restartItem);
    EXPECT_EQ(items[2].get(), p->widgets().musicItem);
    EXPECT_EQ(items[3].get(), p->widgets().selectItem);
    for (vmq::Node* n :
         {static_cast<vmq::Node*>(p->widgets().board), static_cast<vmq::Node*>(p->widgets().menu),
          static_cast<vmq::Node*>(p->widgets().continueSprite)}) {
        EXPECT_EQ(n->getLocalZOrder(), 6);
    }
}

TEST_F(PauseBoard, SlidesToTheMiddleThenPausesTheEngine) {
    GamePause* p = open();
    // At 0.1 s the slide is still under way, and pausing this early would freeze the board before
    // it reached the middle.
    app.advance(0.1);
    EXPECT_FALSE(app.director().isPaused());
    app.advance(0.1);
    EXPECT_TRUE(app.director().isPaused());
    EXPECT_NEAR(p->widgets().board->getPosition().y, H() / 2, 0.01);
    EXPECT_NEAR(p->widgets().continueSprite->getPosition().y, H() / 2, 0.01);
    // The menu travels the same distance as the board but starts from 0, so it ends below zero.
    // With H() at 300 and a board 200 high, the board goes from 400 to 150 and the menu from 0 to
    // -250.
    EXPECT_NEAR(p->widgets().menu->getPosition().y,
                H() / 2 - (H() + p->widgets().board->getBoundingBox().size.height / 2), 0.01);
    app.director().resume();
}

TEST_F(PauseBoard, RestartReadsTheStoredClockAndSpendsAHeartOrOpensTheRefill) {
    // Below 15:00 a restart adds three minutes to the stored clock and keeps the seconds; from
    // 15:00 on it changes nothing and asks for a refill. The hearts written follow the clock as it
    // was read, five less one for each three minutes begun: 0:00 gives 5, 2:59 gives 4 and 14:59
    // gives 0.
    const struct {
        int countmin, countsec;
        bool refill;
        int storedMin, storedSec, storedHearts;
    } cases[] = {
        {0, 0, false, 3, 0, 5},     {14, 59, false, 17, 59, 0}, {15, 0, true, 15, 0, -1},
        {16, 40, true, 16, 40, -1}, {2, 59, false, 5, 59, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.countmin);
        store.setInteger(sk::kCountMin, c.countmin);
        store.setInteger(sk::kCountSec, c.countsec);
        store.setInteger(sk::kTl, -1);
        vmq::Scene* level = nullptr;
        GamePause* p = open(4);
        level = app.scene();
        // The slide has to end first so that the engine is paused when restart is called; only
        // then do the later isPaused() checks show that restart set it running again.
        app.advance(0.2);
        p->menuRestartCallback(nullptr);
        EXPECT_EQ(store.getInteger(sk::kCountMin, -9), c.storedMin);
        EXPECT_EQ(store.getInteger(sk::kCountSec, -9), c.storedSec);
        // -1 marks "not written" (read with it as the default: a stored value outside the
        // hearts' range would read as 0).
        EXPECT_EQ(store.getInteger(sk::kTl, -1), c.storedHearts);
        if (c.refill) {
            // The board stays; the refill board opens over it in the same scene.
            ASSERT_EQ(app.scene(), level);
            int refills = 0;
            for (vmq::Node* n : level->children()) refills += dynamic_cast<BCTL*>(n) ? 1 : 0;
            EXPECT_EQ(refills, 1);
            EXPECT_FALSE(app.director().isPaused());
        } else {
            // A new attempt replaced the level above the screen it was opened from.
            EXPECT_NE(app.scene(), level);
            EXPECT_EQ(store.getInteger(sk::kYear, 0), wall.time.year);
            EXPECT_FALSE(app.director().isPaused());
        }
        app.director().resume();
        app.director().popScenes(2);
        app.frames(1);
        // Cleared so that a year stored by this row cannot satisfy the check in a later one.
        store.setInteger(sk::kYear, 0);
    }
}
