// Route files: the tap times they hold must land on the very frames the checker tapped in,
// when the game's own script runner reads them back.

#include "tests/engine/ScratchDir.h"
#include "tools/levelcheck/Route.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/InputScript.h"

namespace {

TEST(Route, ScriptTimeIsDueInTheFrameItStandsFor) {
    // The runner hands out, before frame n (game time n/60), every event due by n/60.
    for (long frame : {1L, 2L, 59L, 60L, 61L, 1234L}) {
        const double t = Route::scriptTime(frame);
        EXPECT_LE(t, static_cast<double>(frame) / 60.0) << frame;
        EXPECT_GT(t, static_cast<double>(frame - 1) / 60.0) << frame;
        EXPECT_EQ(Route::frameFor(t), frame);
    }
}

TEST(Route, WrittenFileReadsBackAsTheSameTaps) {
    Route r;
    r.stage = 7;
    r.taps = {{218, 40}, {315, -1}, {1402, 9}};
    r.length = 1500;
    const coretest::ScratchDir dir;  // not a fixed name: the whole run and this test run at once
    const std::filesystem::path file = dir.dir() / "route.script";
    std::string error;
    ASSERT_TRUE(r.write(file, 2, 3, error)) << error;

    // The game's own parser accepts it: taps only, away from the HUD.
    std::optional<InputScript> script = InputScript::load(file, error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->events().size(), 3u);
    EXPECT_EQ(script->events()[0].kind, ScriptEvent::Kind::Tap);

    std::optional<Route> back = Route::read(file, 7, error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->taps.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(back->taps[i].frame, r.taps[i].frame);
}

TEST(Route, ReadingAMissingFileNamesIt) {
    std::string error;
    EXPECT_FALSE(Route::read("/nonexistent/stage3.script", 3, error));
    EXPECT_NE(error.find("stage3.script"), std::string::npos) << error;
}

TEST(Route, NarrowestIgnoresUntimedTaps) {
    Route r;
    EXPECT_EQ(r.narrowest(), -1);
    r.taps = {{10, -1}, {20, 12}, {30, 9}, {40, -1}};
    EXPECT_EQ(r.narrowest(), 9);
}

}  // namespace
