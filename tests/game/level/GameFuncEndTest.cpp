#include <gtest/gtest.h>

#include <string>

#include "LevelTestKit.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "overlays/GameOver.h"

using namespace leveltest;

namespace {

// Counts the game-over panel openings in the log.
struct PanelWatch {
    int opened = 0;
    vmq::LogSink old;
    PanelWatch() {
        old = vmq::setLogSink([this](vmq::LogLevel, std::string_view s) {
            if (s.find("game-over panel") != std::string_view::npos) ++opened;
        });
    }
    ~PanelWatch() { vmq::setLogSink(old); }
};

}  // namespace

class LevelEnd : public LevelTest {};

TEST_F(LevelEnd, EachDeathOpensTheGameOverPanelAfterItsAnimation) {
    const struct {
        int type;
        DeathCause cause;
        double panelAfter;
        bool* flag;
    } cases[] = {
        {6, DeathCause::Gear, 0.3, &GameOver::overSide},
        {23, DeathCause::Window, 1.4, &GameOver::man},
        {24, DeathCause::Dog, 2.1, &GameOver::dogdie},
    };
    for (const auto& c : cases) {
        GameOver::overSide = GameOver::man = GameOver::dogdie = false;
        GameFunc* g = startWith(3, {{.type = 25, .x = 300, .y = 412, .scale = 0.5f},
                                    {.type = c.type, .x = 300, .y = 262, .scale = 1}});
        ASSERT_NE(g, nullptr);
        ASSERT_TRUE(advanceUntil([&] { return g->outcome().result != LevelResult::Playing; }, 6));
        PanelWatch watch;
        app.advance(c.panelAfter - 0.05);
        EXPECT_EQ(watch.opened, 0) << c.type;
        EXPECT_FALSE(*c.flag) << c.type;
        app.advance(0.1);
        EXPECT_EQ(watch.opened, 1) << c.type;
        EXPECT_TRUE(*c.flag) << c.type;
        EXPECT_EQ(g->outcome().cause, c.cause);
        vmq::Director::instance().popScene();
        app.advance(1.0 / 60);
    }
}

TEST_F(LevelEnd, FallingOutRisesAGhostThenOpensThePanel) {
    GameOver::overSide = false;
    GameFunc* g = startWith(3, {{.type = 25, .x = 300, .y = 412, .scale = 0.5f}});
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(advanceUntil([&] { return g->outcome().result != LevelResult::Playing; }, 8));
    EXPECT_EQ(g->outcome().cause, DeathCause::Fall);
    const size_t children = g->getChildrenCount();
    PanelWatch watch;
    app.advance(1.45);
    EXPECT_EQ(watch.opened, 0);
    app.advance(0.1);
    EXPECT_EQ(watch.opened, 1);
    EXPECT_TRUE(GameOver::overSide);
    EXPECT_EQ(g->getChildrenCount(), children - 1);  // the ghost is gone with the panel
    EXPECT_FLOAT_EQ(g->player->getRotation(), 0);
}

TEST_F(LevelEnd, DeathsEndTheTaps) {
    GameFunc* g = startWith(3, {{.type = 25, .x = 300, .y = 412, .scale = 0.5f},
                                {.type = 6, .x = 300, .y = 262, .scale = 1}});
    ASSERT_NE(g, nullptr);
    const size_t listeners = vmq::Director::instance().eventDispatcher().listenerCount();
    ASSERT_TRUE(advanceUntil([&] { return g->outcome().result != LevelResult::Playing; }, 6));
    EXPECT_LT(vmq::Director::instance().eventDispatcher().listenerCount(), listeners);
}
