/*
 * Runs ProofRunner on small levels and checks its answers: a proven route, no route, or a failure
 * with its reason. A runner is started with a level's text and then ticked until it stops running,
 * after which outcome() holds the answer. The search runs in a helper process when a helper
 * command is set, and otherwise in slices inside tick(); both ways must agree. That command is
 * shared by the runners, so the fixture sets it before each test and clears it afterwards.
 */
#include "editor/LevelProof.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "core/MemorySaveStore.h"
#include "core/SavedKeys.h"
#include "core/TitleFlags.h"
#include "engine/testing/HeadlessApp.h"
#include "level/GameFunc.h"

namespace {

using leveledit::ProofOutcome;
using leveledit::ProofRunner;
using leveledit::ProofVerdict;

// A fixture that cannot be opened gives an empty text, which shows up later as a level that does
// not prove.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(VMQ_SOURCE_DIR) + "/tests/editor/fixtures/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// Ticks `runner` as the game does, once a frame, until it has an answer (at most a minute).
void tickToEnd(ProofRunner& runner) {
    // The deadline keeps a stuck search from hanging the tests. The loop then just returns with
    // the runner still running, so callers must check finished() or the verdict.
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (runner.running() && std::chrono::steady_clock::now() < until) {
        runner.tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

class LevelProofTest : public ::testing::Test {
  protected:
    // The check's helper is the game itself, as the game sets it up at start.
    LevelProofTest() {
        ProofRunner::setHelperCommand({std::string(VMQ_BINARY_DIR) + "/vmqotl", "--res-root",
                                       VMQ_SOURCE_DIR, "--prove", "-"});
    }
    // An empty command means no helper, so nothing set here reaches tests that run later in the
    // same process.
    ~LevelProofTest() override { ProofRunner::setHelperCommand({}); }
};

TEST_F(LevelProofTest, ASmallLevelIsProvenWithItsRouteTrailAndDifficulty) {
    ProofRunner runner;
    runner.start(fixture("proof-small.tmx"));
    EXPECT_TRUE(runner.running());
    tickToEnd(runner);
    ASSERT_TRUE(runner.finished());
    const ProofOutcome& o = runner.outcome();
    ASSERT_EQ(o.verdict, ProofVerdict::Proven) << o.message;
    ASSERT_FALSE(o.tapFrames.empty());
    // The trail runs from the start to the goal, past every tap.
    EXPECT_GT(static_cast<int>(o.trail.size()), o.tapFrames.back());
    EXPECT_GT(o.narrowestWindowFrames, 0);
    EXPECT_GT(o.chance, 0.0);
    EXPECT_LE(o.chance, 1.0);
    EXPECT_GE(o.difficulty, 1);
    EXPECT_LE(o.difficulty, 5);
    EXPECT_FLOAT_EQ(runner.progress(), 1.0f);
}

TEST_F(LevelProofTest, AGoalOutOfReachEndsWithoutRouteAndSaysWhereTheSearchGot) {
    ProofRunner runner;
    runner.start(fixture("proof-goal-out-of-reach.tmx"));
    tickToEnd(runner);
    const ProofOutcome& o = runner.outcome();
    ASSERT_EQ(o.verdict, ProofVerdict::NoRoute);
    EXPECT_TRUE(o.tapFrames.empty());
    // The one ring (file y 269.5 on a 608-point map), the only place ever reached.
    EXPECT_FLOAT_EQ(o.furthest.x, 160.0f);
    // Heights in the file count down from the top and in the game up from the bottom: 608 - 269.5
    // = 338.5.
    EXPECT_FLOAT_EQ(o.furthest.y, 338.5f);
    EXPECT_NE(o.message.find("no route found"), std::string::npos) << o.message;
}

TEST_F(LevelProofTest, WhatIsNoPlayableLevelFailsAtOnceWithWhy) {
    const struct {
        const char* name;
        std::string text;
        const char* says;
    } cases[] = {
        {"not xml", "no level here", "not a level file"},
        {"no goal window",
         R"(<map version="1.8" orientation="orthogonal" width="20" height="19" tilewidth="54" )"
         R"(tileheight="32"><objectgroup name="object"><object id="1" x="160" y="166">)"
         R"(<properties><property name="type" type="int" value="25"/></properties><point/>)"
         R"(</object></objectgroup></map>)",
         "goal window"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProofRunner runner;
        runner.start(c.text);
        // A single tick is enough, because these texts are refused before a search begins.
        runner.tick();
        ASSERT_TRUE(runner.finished());
        EXPECT_EQ(runner.outcome().verdict, ProofVerdict::Failed);
        EXPECT_NE(runner.outcome().message.find(c.says), std::string::npos)
            << runner.outcome().message;
    }
}

TEST_F(LevelProofTest, WithoutHelperTheSameProofRunsInSlicesAndLeavesTheGameAsItWas) {
    // The helper's answer is the yardstick, so it is taken first, before the game state below is
    // set up and the command cleared.
    ProofRunner helped;
    helped.start(fixture("proof-small.tmx"));
    tickToEnd(helped);
    ASSERT_EQ(helped.outcome().verdict, ProofVerdict::Proven) << helped.outcome().message;

    // The game: a scene running, a save with roses, sound on, a seed of its own.
    vmq::testing::HeadlessApp app({.resourceRoot = VMQ_SOURCE_DIR});
    vmq::RefPtr<vmq::Scene> shown = vmq::Scene::create();
    app.run(shown.get());
    MemorySaveStore save;
    // The proof plays the level in this same process, so the save, the seed, the scene and the
    // frame count get recognisable values that are checked again afterwards.
    save.setInteger(savedkey::kMeigui, 7);
    setCurrentSaveStore(&save);
    GameFunc::setRandomSeed(42);
    const uint64_t frames = app.frameCount();

    ProofRunner::setHelperCommand({});
    ProofRunner sliced;
    sliced.start(fixture("proof-small.tmx"));
    int ticks = 0;
    // The cap on ticks makes a proof that never ends fail at the verdict below instead of looping
    // forever.
    while (sliced.running() && ticks < 100000) {
        sliced.tick();
        ++ticks;
    }
    // Unset before the first assertion, since a failed ASSERT leaves the test at once and the
    // global pointer would outlive the local save.
    setCurrentSaveStore(nullptr);
    ASSERT_EQ(sliced.outcome().verdict, ProofVerdict::Proven) << sliced.outcome().message;
    EXPECT_GT(ticks, 1) << "one tick did the whole proof";
    // Cutting the search into slices may change how long it takes but not what it finds, so taps,
    // trail length and chance must match the helper's.
    EXPECT_EQ(sliced.outcome().tapFrames, helped.outcome().tapFrames);
    EXPECT_EQ(sliced.outcome().trail.size(), helped.outcome().trail.size());
    EXPECT_DOUBLE_EQ(sliced.outcome().chance, helped.outcome().chance);

    EXPECT_EQ(app.scene(), shown.get());
    EXPECT_EQ(app.frameCount(), frames);
    EXPECT_EQ(save.getInteger(savedkey::kMeigui, 0), 7) << "the tries' roses went to the player";
    EXPECT_TRUE(TitleFlags::MusicOn);
    EXPECT_TRUE(TitleFlags::EffectOn);
    EXPECT_EQ(GameFunc::randomSeed(), std::optional<long>(42));
    // The seed is global too; without this, later tests would run with 42.
    GameFunc::setRandomSeed(std::nullopt);
}

TEST_F(LevelProofTest, CancelDropsTheSearchAndAStartAfterItProvesAgainTheSame) {
    ProofRunner runner;
    runner.start(fixture("proof-small.tmx"));
    runner.tick();
    runner.cancel();
    EXPECT_FALSE(runner.running());
    EXPECT_FALSE(runner.finished());
    // Running is also the verdict when there is no answer yet, so after a cancel it does not mean
    // that a search is going on; running() tells that.
    EXPECT_EQ(runner.outcome().verdict, ProofVerdict::Running);
    EXPECT_TRUE(runner.outcome().tapFrames.empty());

    runner.start(fixture("proof-small.tmx"));
    tickToEnd(runner);
    // A copy, because the next start replaces the outcome held in the runner.
    const ProofOutcome first = runner.outcome();
    ASSERT_EQ(first.verdict, ProofVerdict::Proven) << first.message;

    // A start while one runs drops the one running; the same level gives the same answer.
    runner.start(fixture("proof-goal-out-of-reach.tmx"));
    // If the dropped search could still deliver its answer, the verdict would be NoRoute instead
    // of Proven.
    runner.start(fixture("proof-small.tmx"));
    tickToEnd(runner);
    const ProofOutcome& again = runner.outcome();
    ASSERT_EQ(again.verdict, ProofVerdict::Proven);
    EXPECT_EQ(again.tapFrames, first.tapFrames);
    EXPECT_EQ(again.trail.size(), first.trail.size());
    EXPECT_EQ(again.narrowestWindowFrames, first.narrowestWindowFrames);
    EXPECT_DOUBLE_EQ(again.chance, first.chance);
    EXPECT_EQ(again.difficulty, first.difficulty);
}

}  // namespace
