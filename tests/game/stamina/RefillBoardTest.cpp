// The refill board against its rules: which stored clocks and rose counts raise which request,
// where its buttons sit, and the re-pause on close when the pause board opened it.

#include "core/SavedKeys.h"
#include "menus/startScene.h"
#include "stamina/BCTL.h"
#include "tests/kit/overlays/PanelTestKit.h"

namespace sk = savedkey;
using paneltest::BoardTest;

class RefillBoard : public BoardTest {
  protected:
    BCTL* open() {
        vmq::Scene* scene = openLevelStandIn();
        auto p = BCTL::create();
        EXPECT_NE(p, nullptr);
        scene->addChild(p);
        app.advance(0.2);  // slid in
        return p.get();
    }
};

// The table probes both sides of each limit. Rose limits are inclusive: 20 buy one heart and 100
// buy the fill, while 19 and 99 do not. With 500 roses the clock decides: at exactly 2:00 just the
// fill is granted, at 0:30 just the single heart, and at 0:00 or -1:30 neither.
TEST_F(RefillBoard, RaisesARequestOnlyWhenTheClockAndTheRosesAllowIt) {
    const struct {
        const char* what;
        int countmin, countsec, roses;
        bool addOne, fill;
    } cases[] = {
        {"full clock", 0, 0, 500, false, false},
        {"2:00 exactly", 2, 0, 500, false, true},
        {"2:01", 2, 1, 500, true, true},
        {"0:30", 0, 30, 500, true, false},
        {"19 roses", 7, 10, 19, false, false},
        {"20 roses", 7, 10, 20, true, false},
        {"99 roses", 7, 10, 99, true, false},
        {"100 roses", 7, 10, 100, true, true},
        {"minutes left negative by a refund", -1, 30, 500, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        storeClock(c.countmin, c.countsec);
        store.setInteger(sk::kMeigui, c.roses);
        BCTL* p = open();
        // The flags are static and outlive the board, so a request raised by an earlier case would
        // otherwise pass for this one's.
        startScene::refreshTL = startScene::isFull = false;
        tapOn(p->widgets().addOneButton);
        app.advance(0.15);
        EXPECT_EQ(startScene::refreshTL, c.addOne);
        tapOn(p->widgets().fillButton);
        app.advance(0.15);
        EXPECT_EQ(startScene::isFull, c.fill);
        // The board only asks; the running clock takes the roses.
        EXPECT_EQ(store.getInteger(sk::kMeigui, 0), c.roses);
        EXPECT_EQ(store.getInteger(sk::kCountMin, 0), c.countmin);
        app.director().popScenes(2);
        app.frames(1);
    }
}

// Adding the menu's position to an item's gives coordinates comparable with the board's box.
// Offsets are fractions of the board's size: on a board 400 wide, add-one sits 100 in from maxX.
TEST_F(RefillBoard, ButtonsSitOnTheBoardsRightHalfAndCloseOnItsCorner) {
    const BCTL::Widgets parts = open()->widgets();
    const vmq::Rect b = parts.board->getBoundingBox();
    EXPECT_NEAR(parts.board->getPosition().y, H() / 2, 0.01);
    // The menu travelled with the board: positions relative to it hold.
    const vmq::Vec2 m = parts.menu->getPosition();
    const float w = b.size.width;
    const float h = b.size.height;
    EXPECT_NEAR(m.x + parts.addOneButton->getPosition().x, b.maxX() - w * 0.25f, 0.01);
    EXPECT_NEAR(m.y + parts.addOneButton->getPosition().y, b.maxY() - h * 0.31f, 0.01);
    EXPECT_NEAR(m.y + parts.fillButton->getPosition().y, b.maxY() - h * 0.57f, 0.01);
    EXPECT_NEAR(m.x + parts.closeButton->getPosition().x, b.maxX(), 0.01);
    EXPECT_NEAR(m.y + parts.closeButton->getPosition().y, b.maxY(), 0.01);
    EXPECT_FLOAT_EQ(parts.closeButton->getAnchorPoint().x, 0.8f);
    EXPECT_EQ(parts.menu->getLocalZOrder(), 3);
    EXPECT_EQ(parts.board->getLocalZOrder(), 0);
}

// The pause has to wait for the removal. After 0.2 s the board is still a child and the director
// runs; 0.1 s later it is gone and the director is paused.
TEST_F(RefillBoard, OpenedFromPauseItPausesTheEngineAgainWhenItHasClosed) {
    BCTL* p = open();
    p->setPauseOnClose(true);
    tapOn(p->widgets().closeButton);
    app.advance(0.2);
    EXPECT_FALSE(app.director().isPaused());  // still sliding out
    EXPECT_EQ(app.scene()->getChildrenCount(), 1u);
    app.advance(0.1);
    EXPECT_TRUE(app.director().isPaused());
    EXPECT_EQ(app.scene()->getChildrenCount(), 0u);
    app.director().resume();
}
