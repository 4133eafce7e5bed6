/*
 * Takes one app from a menu scene to a pushed level and then a pause, checking that a tap is
 * accepted in the level alone.
 */
#include "level/KeyboardTap.h"

#include <gtest/gtest.h>

#include "core/SceneNavigator.h"
#include "engine/director/Director.h"
#include "level/GameFunc.h"
#include "tests/kit/menus/MenuTestKit.h"

namespace {

class KeyboardTapTest : public ::testing::Test, public MenuTest {};

TEST_F(KeyboardTapTest, TapsOnlyIntoAnUndecidedRunningLevel) {
    app.run(vmq::Scene::create());
    EXPECT_FALSE(tapIntoRunningLevel());  // a menu screen

    ASSERT_TRUE(SceneNavigator::pushLevel(1));
    app.frames(1);
    EXPECT_TRUE(tapIntoRunningLevel());

    vmq::Director::instance().pause();  // the pause panel is open
    EXPECT_FALSE(tapIntoRunningLevel());
    // The director is a shared instance, so the pause is undone before the test ends.
    vmq::Director::instance().resume();
}

}  // namespace
