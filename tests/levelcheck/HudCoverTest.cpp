// The HUD check: a level object the HUD's pills cover with the view scrolled to the top is
// refused; one below the HUD, or only passing under it sideways at mid-height, is not. Runs the
// real level scene, so the pills' boxes are the HUD's own.

#include "tools/levelcheck/HudCover.h"

#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/HeadlessApp.h"
#include "level/GameFunc.h"
#include "tools/levelcheck/LevelProbe.h"

namespace {

class HudCoverTest : public ::testing::Test {
  protected:
    HudCoverTest() : app_(options()), probe_(app_, 1, 1) {}

    static vmq::testing::HeadlessOptions options() {
        vmq::testing::HeadlessOptions o;
        o.resourceRoot = VMQ_SOURCE_DIR;
        return o;
    }

    /// Puts a picture of the level's goal window at level point `at`.
    void place(vmq::Vec2 at) {
        vmq::RefPtr<vmq::Sprite> s = vmq::Sprite::create("image/window.png");
        ASSERT_TRUE(s);
        s->setScale(0.45f);
        s->setPosition(at);
        probe_.level().addChild(s);
    }

    vmq::testing::HeadlessApp app_;
    LevelProbe probe_;
};

TEST_F(HudCoverTest, PillsAreTheTopRowOfTheScreen) {
    const std::vector<vmq::Rect> pills = hudBoxes(probe_);
    ASSERT_GE(pills.size(), 4u);  // roses, hearts, this level's roses, pause
    const vmq::Size view = vmq::Director::instance().visibleSize();
    for (const vmq::Rect& p : pills) {
        EXPECT_GT(p.minY(), view.height * 0.75f) << p.minX() << "," << p.minY();
        EXPECT_LE(p.maxY(), view.height + 1);
    }
}

TEST_F(HudCoverTest, ShippedLevelOneIsClear) {
    EXPECT_TRUE(objectsUnderHud(probe_, 1.0).empty());
}

TEST_F(HudCoverTest, ObjectAtTheMapTopIsRefusedWhereverItStandsSideways) {
    const GameFunc& level = probe_.level();
    // Past the view's width: only the sideways scroll brings it under a pill.
    for (const float x : {60.0f, level.state().mapWidth / 2, level.state().mapWidth - 60}) {
        place({x, level.state().mapHeight - 12});
    }
    place({level.state().mapWidth / 2, level.state().mapHeight / 2});  // mid-height: scrolls clear
    const std::vector<HudCover> found = objectsUnderHud(probe_, 0.5);
    ASSERT_EQ(found.size(), 3u);
    for (const HudCover& c : found) {
        EXPECT_NE(c.what.find("points too high"), std::string::npos) << c.what;
        EXPECT_GT(c.box.maxY(), level.state().mapHeight - 60) << c.what;
    }
}

}  // namespace
