// Whole level runs in the headless kit: the launch path, the scene stack operations and a
// scripted replay, on the small level of tests/game/app/fixtures/e2e.

#include <gtest/gtest.h>

#include <limits>

#include "app/GameAppDelegate.h"
#include "app/InputScript.h"
#include "app/ScriptedRun.h"
#include "core/SaveStore.h"
#include "core/SavedKeys.h"
#include "core/SceneNavigator.h"
#include "engine/asset/FileUtils.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "level/GameFunc.h"
#include "level/LevelScenes.h"
#include "menus/selectScene.h"
#include "menus/startScene.h"
#include "overlays/GamePause.h"
#include "tests/kit/core/ScopedRandomLevels.h"
#include "tests/kit/level/ScopedLevelSeed.h"

namespace sk = savedkey;

namespace {

// Serves twice: as a search path for the game's own files and as the folder play() reads its
// scripts from.
const std::string kFixture = std::string(VMQ_SOURCE_DIR) + "/tests/game/app/fixtures/e2e";

// Gives each test its own headless app, save store and fixed level seed. A test either launches
// through GameAppDelegate, drives SceneNavigator on a bare scene, or hands a whole script to
// play().
class LevelRunTest : public ::testing::Test {
  protected:
    // Must stay the first member. Members are built in declaration order and the app resets the
    // store, so `store` may be fetched only after it; being destroyed last, the app also outlives
    // the seed.
    vmq::testing::HeadlessApp app;
    SaveStore& store = currentSaveStore();
    const kit::ScopedLevelSeed levelSeed{7};

    // Some tests push levels through SceneNavigator without launching the delegate, so the level
    // scenes are registered here for all of them.
    void SetUp() override {
        vmq::FileUtils::instance().addSearchPath(kFixture, true);
        registerLevelScenes();
    }

    /// Plays the fixture's script `name` to its end; returns the run for its outcome.
    ScriptedRun play(const std::string& name) {
        std::string error;
        auto script = InputScript::load(kFixture + "/" + name, error);
        EXPECT_TRUE(script) << error;
        // The second argument turns auto-stop on: the run ends the director itself, which is what
        // lets the loop below finish.
        ScriptedRun run(std::move(*script), true);
        GameAppDelegate launch(LaunchPlan{1, false});
        EXPECT_TRUE(launch.applicationDidFinishLaunching());
        // The cap of 3600 frames is 60 seconds of game time, so a script that never ends the
        // director fails its test instead of hanging it.
        for (std::uint64_t frame = 0; !app.director().hasEnded() && frame < 60 * 60; ++frame) {
            // Script input goes in before the frame it belongs to: frame 90 first delivers what is
            // due by 1.5 s, then runs.
            run.beforeFrame(static_cast<double>(frame) / 60.0);
            app.frames(1);
        }
        return run;
    }
};

TEST_F(LevelRunTest, LaunchRunsLevelOneAndSpendsAHeart) {
    GameAppDelegate launch(LaunchPlan{1, false});
    ASSERT_TRUE(launch.applicationDidFinishLaunching());
    app.frames(1);
    GameFunc* level = levelLayerOf(app.scene());
    ASSERT_TRUE(level);
    EXPECT_EQ(level->state().stage, 1);
    EXPECT_EQ(app.director().getDesignResolution(), vmq::Size(540, 304));
    // The default is the opposite of what is expected, so the check passes only if the launch
    // really wrote the key. The -1 defaults below work the same way.
    EXPECT_FALSE(store.getBool(sk::kMaximum, true));
    // A fresh save counts as 6 hearts, so one spend leaves 5.
    EXPECT_EQ(store.getInteger(sk::kTl, -1), 5);
    EXPECT_EQ(store.getInteger(sk::kCountMin, -1), 3);
    EXPECT_EQ(GameFunc::rosenum, 1);
}

TEST_F(LevelRunTest, AWindowsSoundOpensAfterItsFirstFrameWithTheTitlesMusicOn) {
    GameAppDelegate launch(LaunchPlan{.level = 0, .soundAfterFirstFrame = true});
    ASSERT_TRUE(launch.applicationDidFinishLaunching());
    vmq::AudioEngine& audio = vmq::AudioEngine::instance();
    app.frames(1);
    EXPECT_EQ(audio.backend().name(), "recording");  // the kit's, until the first frame is out
    const std::string track = audio.heldBackgroundMusic();
    ASSERT_FALSE(track.empty());
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    // The first frame ran on the recording backend; this second one is where the real device takes
    // over, with the held track and its playing state carried across.
    app.frames(1);
    if (audio.backend().name() == "silent") GTEST_SKIP() << "no audio device here";
    EXPECT_EQ(audio.backend().name(), "sdl-mixer");
    EXPECT_EQ(audio.heldBackgroundMusic(), track);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    // At one effect a frame, 20 frames must be enough to empty the queue; a false result below
    // means nothing was left to load.
    app.frames(20);  // the title's effects load again, one a frame
    EXPECT_FALSE(audio.preloadPendingEffect());
    // The engine is a singleton now holding a real device, so it is closed here rather than left
    // open for the next test.
    audio.shutdown();
}

TEST_F(LevelRunTest, ExtremeStartBeginsANewRun) {
    // Leftovers of an earlier run, nonzero so that the reset to 0 shows.
    store.setInteger(sk::kMaximumDanqianguoguanshu, 9);
    store.setInteger(sk::kFuhuoNum, 2);
    // prepareStart is static and is checked here through the store alone, so no scene or frame is
    // needed.
    GameAppDelegate::prepareStart(LaunchPlan{5, true});
    EXPECT_TRUE(store.getBool(sk::kMaximum, false));
    EXPECT_EQ(store.getInteger(sk::kMaximumDanqianguoguanshu, -1), 0);
    EXPECT_EQ(store.getInteger(sk::kFuhuoNum, -1), 0);
    EXPECT_EQ(store.getInteger(sk::kTl, -1), -1) << "extreme mode spends no heart";
}

TEST_F(LevelRunTest, NoHeartLeftStillStartsWithoutSpending) {
    // Each start spends one heart, so a fresh save goes from 6 to 0 in six passes. The default of
    // 6 lets the loop begin while the key is still absent, and the limit of 10 ends it if spending
    // ever stops working.
    for (int i = 0; i < 10 && store.getInteger(sk::kTl, 6) > 0; ++i) {
        GameAppDelegate::prepareStart(LaunchPlan{1, false});
    }
    ASSERT_EQ(store.getInteger(sk::kTl, -1), 0);
    const int minutes = store.getInteger(sk::kCountMin, -1);
    EXPECT_GE(minutes, 15);
    GameAppDelegate::prepareStart(LaunchPlan{1, false});
    // With no heart to spend, the start must leave the refill minutes alone as well as the count,
    // or each further try would lengthen the wait.
    EXPECT_EQ(store.getInteger(sk::kCountMin, -1), minutes);
    EXPECT_EQ(store.getInteger(sk::kTl, -1), 0);
}

TEST_F(LevelRunTest, ReplacingALevelKeepsTheStackDepth) {
    app.run(vmq::Scene::create());  // the title's place
    ASSERT_TRUE(SceneNavigator::pushLevel(1));
    // The stack is read only after a frame has run, here and after the replacement below.
    app.frames(1);
    EXPECT_EQ(app.director().sceneCount(), 2u);
    // Kept for its address alone. The replaced scene may be gone by the comparison, so it must not
    // be dereferenced there.
    vmq::Scene* before = app.scene();
    ASSERT_TRUE(SceneNavigator::replaceLevel(1));
    app.frames(1);
    EXPECT_EQ(app.director().sceneCount(), 2u);
    EXPECT_NE(app.scene(), before);
    EXPECT_TRUE(levelLayerOf(app.scene()));
}

TEST_F(LevelRunTest, RandomLevelsCoverOneToFortyEightAndRepeatWithTheSeed) {
    const kit::ScopedRandomLevels draw(3);
    std::vector<int> first;
    // 49 slots let a level number index the array directly; slot 0 stays unused.
    bool seen[49] = {};
    // 2000 draws over 48 levels give about 42 for each, so a level left out points to a wrong
    // range rather than bad luck. The fixed seed makes the result the same on each run.
    for (int i = 0; i < 2000; ++i) {
        const int n = SceneNavigator::randomLevel();
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 48);
        seen[n] = true;
        if (i < 20) first.push_back(n);
    }
    for (int n = 1; n <= 48; ++n) EXPECT_TRUE(seen[n]) << n;
    // Seeding again with the 3 used above must restart the sequence, so the next 20 draws equal
    // the first 20.
    SceneNavigator::seedRandomLevels(3);
    for (const int n : first) EXPECT_EQ(SceneNavigator::randomLevel(), n);
}

TEST_F(LevelRunTest, ScriptedWinRecordsThreeStars) {
    const ScriptedRun run = play("win.txt");
    EXPECT_EQ(run.resultLine(), "result: won roses=1/1 stars=3");
    // An absent key would read as the empty default, with length 0, so this also proves that the
    // win saved its stars.
    EXPECT_EQ(store.getString(sk::kStarnum, "").size(), 50u);
}

// A save holding numbers at the ends of int: the win still plays, the picked rose saturates
// and the clock's date arithmetic stays in range (the sanitizer build aborts on a wrap).
TEST_F(LevelRunTest, ASaveAtTheEndsOfIntStillPlaysAndNothingWraps) {
    // Winning picks the fixture's one rose, which would take this count past the maximum if it
    // were simply added.
    store.setInteger(sk::kMeigui, std::numeric_limits<int>::max());
    store.setInteger(sk::kYear, std::numeric_limits<int>::min());
    store.setInteger(sk::kMon, std::numeric_limits<int>::max());
    // Spending a heart at launch raises this count, so it too starts where an addition has no room
    // left.
    store.setInteger(sk::kCountMin, std::numeric_limits<int>::max());
    store.setInteger(sk::kDieCount, std::numeric_limits<int>::max());
    const ScriptedRun run = play("win.txt");
    EXPECT_EQ(run.resultLine(), "result: won roses=1/1 stars=3");
    EXPECT_EQ(store.getInteger(sk::kMeigui, 0), std::numeric_limits<int>::max());
    EXPECT_GE(store.getInteger(sk::kYear, 0), 2000) << "the spend saved today's date";
}

TEST_F(LevelRunTest, SameSeedSameScriptSameOutcomeToTheTick) {
    const LevelOutcome first = play("win.txt").outcome();
    // play() loops only while the director has not ended, so the end of the first run has to be
    // cleared before the second. The search path is then added again so that both runs find the
    // same level.
    app.director().reset();
    vmq::FileUtils::instance().addSearchPath(kFixture, true);
    const LevelOutcome second = play("win.txt").outcome();
    EXPECT_EQ(first.result, LevelResult::Won);
    EXPECT_EQ(first.result, second.result);
    EXPECT_EQ(first.decidedAtFrame, second.decidedAtFrame);
    // Two outcomes with an unset frame would also compare equal; a positive frame rules that out.
    EXPECT_GT(first.decidedAtFrame, 0);
}

TEST_F(LevelRunTest, ATapIsActedOnInTheFrameItArrives) {
    GameAppDelegate launch(LaunchPlan{1, false});
    ASSERT_TRUE(launch.applicationDidFinishLaunching());
    app.advance(3.5);
    GameFunc* level = levelLayerOf(app.scene());
    ASSERT_TRUE(level);
    ASSERT_FALSE(level->state().flying) << "the character rides its first ring by now";
    std::string error;
    // The script's time is counted from its own start, not the level's, so "0 tap" is due at once
    // although 3.5 s have been played. Auto-stop is off because the test runs the frames itself.
    ScriptedRun run(*InputScript::parse("0 tap 270 150\n", "tap", error), false);
    run.beforeFrame(0);
    // Exactly one frame: a tap held over to the next one would leave `flying` false below.
    app.frames(1);
    EXPECT_TRUE(level->state().flying);
}

// A level opened from the command line sits on the screens a player passes to reach it, so the
// panels that replace or pop it land where they would from the menus.
TEST_F(LevelRunTest, LevelOpenedDirectlySitsOnTheTitleAndTheLevelSelectOfItsChapter) {
    GameAppDelegate launch(LaunchPlan{14, false});
    ASSERT_TRUE(launch.applicationDidFinishLaunching());
    app.advance(1.5);
    // From the bottom up: the title, the level select and the level.
    ASSERT_EQ(app.director().sceneCount(), 3u);
    GameFunc* level = levelLayerOf(app.scene());
    ASSERT_TRUE(level);
    EXPECT_EQ(level->state().stage, 14);
    EXPECT_EQ(store.getInteger(sk::kTl, -1), 5) << "one heart spent, as the level select does";

    // Pause, restart: the level is replaced, the stack keeps its depth and the game runs on.
    level->createPauseLayer();
    app.advance(0.3);
    // The pause panel was added to the scene last, so it is the last child. The cast fails the
    // test if something else is on top.
    auto* pause = dynamic_cast<GamePause*>(app.scene()->children().back().get());
    ASSERT_TRUE(pause);
    // Called directly in place of a click; the handler gets no sender.
    pause->menuRestartCallback(nullptr);
    app.frames(2);
    EXPECT_FALSE(app.director().hasEnded());
    EXPECT_EQ(app.director().sceneCount(), 3u);
    ASSERT_TRUE(levelLayerOf(app.scene()));
    // `level` belongs to the replaced scene by now and serves only as an address to compare.
    EXPECT_NE(levelLayerOf(app.scene()), level);
    // A restart costs a heart like a first start: 5 becomes 4.
    EXPECT_EQ(store.getInteger(sk::kTl, -1), 4);

    // Back to the level select: a real one, turned to chapter 2, which refreshes itself.
    app.advance(1.5);
    levelLayerOf(app.scene())->createPauseLayer();
    app.advance(0.3);
    // Fetched again, since the earlier panel went with the level that was replaced.
    pause = dynamic_cast<GamePause*>(app.scene()->children().back().get());
    ASSERT_TRUE(pause);
    pause->menuSelectCallback(nullptr);
    app.advance(1.1);
    EXPECT_FALSE(app.director().hasEnded());
    ASSERT_EQ(app.director().sceneCount(), 2u);
    auto* select = dynamic_cast<selectScene*>(app.scene()->children().front().get());
    ASSERT_TRUE(select);
    // Pages count from 0, so index 1 is chapter 2, where level 14 lies.
    EXPECT_EQ(select->widgets().pageView->getCurrentPageIndex(), 1);
    EXPECT_EQ(select->chosen(), 14);
    EXPECT_FALSE(startScene::backToSelect) << "the level select's clock took the flag";
    // The restart spent its heart while this scene lay under the level, so 4 rather than 5 shows
    // that it read the count again on return.
    EXPECT_EQ(select->clockCopy().tl, 4);

    // And its back button leads to the title, which stays.
    app.director().popScene();
    app.frames(1);
    EXPECT_FALSE(app.director().hasEnded());
    EXPECT_TRUE(dynamic_cast<startScene*>(app.scene()->children().front().get()));
}

TEST_F(LevelRunTest, ExtremeLevelOpenedDirectlySitsOnTheTitleAndChainsThere) {
    GameAppDelegate launch(LaunchPlan{5, true});
    ASSERT_TRUE(launch.applicationDidFinishLaunching());
    app.advance(1.5);
    // An extreme run has no level select under it, so there are two scenes where the normal launch
    // above has three.
    ASSERT_EQ(app.director().sceneCount(), 2u);
    ASSERT_TRUE(levelLayerOf(app.scene()));
    // The next level of the run replaces this one over the title.
    ASSERT_TRUE(SceneNavigator::replaceLevel(SceneNavigator::randomLevel()));
    app.frames(2);
    EXPECT_FALSE(app.director().hasEnded());
    EXPECT_EQ(app.director().sceneCount(), 2u);
    // Leaving the run lands on the title, as from the title's extreme button.
    app.director().popScene();
    app.frames(1);
    EXPECT_FALSE(app.director().hasEnded());
    EXPECT_TRUE(dynamic_cast<startScene*>(app.scene()->children().front().get()));
}

TEST_F(LevelRunTest, SpaceLaunchesInALevelOpenedDirectly) {
    GameAppDelegate launch(LaunchPlan{1, false});
    ASSERT_TRUE(launch.applicationDidFinishLaunching());
    app.advance(3.5);
    GameFunc* level = levelLayerOf(app.scene());
    ASSERT_TRUE(level);
    // The character must be at rest on a ring first; were it still in the air, the check after the
    // key would prove nothing.
    ASSERT_FALSE(level->state().flying);
    app.key(vmq::KeyCode::Space);
    app.frames(2);
    EXPECT_TRUE(level->state().flying);
}

TEST_F(LevelRunTest, BackgroundFreezesTheLevelAndLeavesTheMusicAlone) {
    GameAppDelegate launch(LaunchPlan{1, false});
    ASSERT_TRUE(launch.applicationDidFinishLaunching());
    app.advance(1.0);
    GameFunc* level = levelLayerOf(app.scene());
    ASSERT_TRUE(level);
    const double before = level->elapsed();
    // Drops the calls made by the launch, so the counts at the end cover only the trip to the
    // background and back.
    app.audio().clear();
    launch.applicationDidEnterBackground();
    // Frames keep running here, so it is the level that must hold still. An exact comparison is
    // right because no time at all may be added.
    app.advance(5.0);
    EXPECT_EQ(level->elapsed(), before);
    launch.applicationWillEnterForeground();
    app.advance(1.0);
    EXPECT_GT(level->elapsed(), before);
    EXPECT_EQ(app.audio().countOf(vmq::AudioOp::PauseMusic), 0u);
    EXPECT_EQ(app.audio().countOf(vmq::AudioOp::ResumeMusic), 0u);
}

TEST_F(LevelRunTest, LevelPlaysItsTrackOnlyWithMusicOn) {
    // The switch is static and outlives the test, so its value is kept and put back at the end.
    const bool saved = startScene::MusicOn;
    startScene::MusicOn = false;
    app.run(vmq::Scene::create());  // the title's place
    ASSERT_TRUE(SceneNavigator::pushLevel(1));
    app.frames(1);
    EXPECT_FALSE(app.audio().isMusicPlaying());
    EXPECT_EQ(app.audio().countOf(vmq::AudioOp::PlayMusic), 0u);

    startScene::MusicOn = true;
    // A new level is built after the switch changed, and its start is what begins the track.
    ASSERT_TRUE(SceneNavigator::replaceLevel(1));
    app.frames(1);
    EXPECT_TRUE(app.audio().isMusicPlaying());
    EXPECT_EQ(app.audio().heldMusic(), "res/audio/gameMusic.mp3");
    startScene::MusicOn = saved;
}

TEST_F(LevelRunTest, LevelOpenedDirectlyKeepsTheSavedSoundSwitches) {
    const bool music = startScene::MusicOn;
    const bool effect = startScene::EffectOn;
    // The launch must copy these saved values into the static switches; a launch that reset them
    // to on would start the music.
    store.setBool(sk::kMusic, false);
    store.setBool(sk::kEffect, false);
    GameAppDelegate launch(LaunchPlan{1, false});
    ASSERT_TRUE(launch.applicationDidFinishLaunching());
    app.frames(1);
    EXPECT_FALSE(startScene::MusicOn);
    EXPECT_FALSE(startScene::EffectOn);
    EXPECT_EQ(app.audio().countOf(vmq::AudioOp::PlayMusic), 0u);
    // Both the saved keys and the statics are put back, as later tests may read either.
    store.setBool(sk::kMusic, true);
    store.setBool(sk::kEffect, true);
    startScene::MusicOn = music;
    startScene::EffectOn = effect;
}

TEST_F(LevelRunTest, UnattendedRunsEndByThemselves) {
    const ScriptedRun idle = play("idle.txt");
    EXPECT_EQ(idle.outcome().result, LevelResult::Playing);
    // With nothing decided, the run stops kAfterLastEvent seconds after its last event. The
    // tolerance is two frames.
    EXPECT_NEAR(static_cast<double>(app.frameCount()), 60 * ScriptedRun::kAfterLastEvent, 2);

    app.director().reset();
    vmq::FileUtils::instance().addSearchPath(kFixture, true);
    // The second run is measured from here, so the frames of the first do not count towards it.
    const std::uint64_t start = app.frameCount();
    const LevelOutcome fell = play("fall.txt").outcome();
    ASSERT_EQ(fell.result, LevelResult::Died);
    const double ran = static_cast<double>(app.frameCount() - start) / 60;
    // Once the level is decided, the run goes on for kAfterDecision seconds more; 0.1 s allows six
    // frames of slack.
    EXPECT_NEAR(ran, fell.decidedAt + ScriptedRun::kAfterDecision, 0.1);
}

TEST_F(LevelRunTest, ScriptedFallReportsItsCause) {
    EXPECT_EQ(play("fall.txt").resultLine(), "result: died fall roses=0/1 stars=0");
}

}  // namespace
