// The prefetch lists against what the screens really load: the tour of every screen
// (tests/e2e/frame_tour.txt) played headless, each decoded picture checked against the list of
// the screen it was decoded for. A picture added to a screen without its list fails here.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/GameAppDelegate.h"
#include "app/InputScript.h"
#include "app/Screen.h"
#include "app/ScreenPictures.h"
#include "app/ScriptedRun.h"
#include "engine/asset/TextureCache.h"
#include "engine/testing/HeadlessApp.h"

namespace {

std::set<std::string> keysOf(const std::vector<std::string>& names) {
    std::set<std::string> keys;
    for (const std::string& n : names) {
        const std::string k = vmq::TextureCache::keyFor(n);
        if (!k.empty()) keys.insert(k);
    }
    return keys;
}

TEST(ScreenPicturesTest, EveryScreenOfTheTourDecodesOnlyWhatItsListNames) {
    vmq::testing::HeadlessApp app;
    std::string error;
    auto script =
        InputScript::load(std::string(VMQ_SOURCE_DIR) + "/tests/e2e/frame_tour.txt", error);
    ASSERT_TRUE(script) << error;
    const double end = script->lastTime() + 2.0;
    ScriptedRun run(std::move(*script), false);

    std::vector<std::string> decoded;
    app.director().textureCache().setLoadObserver(
        [&](const std::string& f) { decoded.push_back(f); });
    GameAppDelegate launch(LaunchPlan{0, false});
    ASSERT_TRUE(launch.applicationDidFinishLaunching());

    std::set<Screen> seen;
    std::vector<std::string> missing;
    for (std::uint64_t frame = 0;
         static_cast<double>(frame) / 60.0 < end && !app.director().hasEnded(); ++frame) {
        // Pictures decoded in a frame belong to the screen that frame leads to.
        const ShownScreen shown = shownScreen();
        seen.insert(shown.screen);
        const std::set<std::string> listed = keysOf(ScreenPictures::of(shown.screen, shown.stage));
        for (const std::string& f : decoded) {
            if (!listed.count(f))
                missing.push_back(std::string(screenName(shown.screen)) + ": " + f);
        }
        decoded.clear();
        run.beforeFrame(static_cast<double>(frame) / 60.0);
        app.frames(1);
    }
    app.director().textureCache().setLoadObserver(nullptr);
    EXPECT_TRUE(missing.empty()) << [&] {
        std::string s = "decoded but not in the screen's list:\n";
        for (const auto& m : missing) s += "  " + m + "\n";
        return s;
    }();
    for (Screen s : {Screen::Title, Screen::Settings, Screen::Shop, Screen::Notice,
                     Screen::LevelSelect, Screen::Refill, Screen::Level, Screen::Win})
        EXPECT_TRUE(seen.count(s)) << "the tour never showed " << screenName(s);
}

TEST(ScreenPicturesTest, ListedPicturesExistAndReachableScreensComeAfterTheirOwn) {
    vmq::testing::HeadlessApp app;
    for (int stage : {1, 12, 13, 36, 48}) {
        for (Screen s : {Screen::Title, Screen::Settings, Screen::Shop, Screen::Notice,
                         Screen::LevelSelect, Screen::Refill, Screen::Level, Screen::Pause,
                         Screen::Win, Screen::ChapterBoard, Screen::Lose}) {
            for (const std::string& f : ScreenPictures::of(s, stage))
                EXPECT_FALSE(vmq::TextureCache::keyFor(f).empty())
                    << screenName(s) << " (level " << stage << "): no file " << f;
            const std::vector<std::string> own = ScreenPictures::of(s, stage);
            const std::vector<std::string> wanted = ScreenPictures::wantedFrom({s, stage});
            ASSERT_GE(wanted.size(), own.size());
            // Its own pictures first: they are decoded before those of the screens after it.
            EXPECT_TRUE(std::equal(own.begin(), own.end(), wanted.begin())) << screenName(s);
        }
    }
}

}  // namespace
