/*
 * Checks that a level replays identically from a random seed. Each run sets the seed before the
 * level is built, steps the app by hand, copies what it needs out of the level and pops the scene,
 * so the next run starts afresh; the tests then compare the copies.
 */
#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "tests/kit/level/LevelTestKit.h"

using namespace leveltest;

namespace {

struct Attempt {
    LevelOutcome outcome;
    vmq::Vec2 position;
    float rotation = 0;
    int roses = 0;
};

}  // namespace

class LevelReplay : public LevelTest {
  protected:
    // Plays the busy fixture level with taps at fixed game times.
    Attempt play(long seed) {
        GameFunc::setRandomSeed(seed);
        GameFunc* g = start(7);
        EXPECT_NE(g, nullptr);
        if (!g) return {};
        const double taps[] = {3.5, 4.4, 5.1, 6.0, 6.8, 7.7, 8.3, 9.9, 11.0, 12.5};
        double now = 0;
        for (double t : taps) {
            // The small tolerance absorbs rounding in the summed sixtieths: 3.5 s is 210 frames,
            // and a sum landing just under 3.5 would otherwise add a frame before the tap.
            while (now + 1e-9 < t) {
                app.advance(1.0 / 60);
                now += 1.0 / 60;
            }
            app.tap(270, 150);
        }
        app.advance(8);
        Attempt r{g->outcome(), g->state().player->getPosition(), g->state().player->getRotation(),
                  GameFunc::getrose};
        vmq::Director::instance().popScene();
        app.advance(1.0 / 60);
        return r;
    }
};

TEST_F(LevelReplay, SameSeedSameOutcomeToTheTick) {
    const Attempt a = play(42);
    const Attempt b = play(42);
    // The scripted taps end the attempt, so the tick of the end is compared too.
    EXPECT_NE(a.outcome.result, LevelResult::Playing);
    EXPECT_GT(a.outcome.decidedAtFrame, 0);
    EXPECT_EQ(a.outcome.result, b.outcome.result);
    EXPECT_EQ(a.outcome.cause, b.outcome.cause);
    EXPECT_EQ(a.outcome.decidedAtFrame, b.outcome.decidedAtFrame);
    // Compared exactly, with no tolerance, so even the smallest drift between the two runs fails.
    EXPECT_EQ(a.position, b.position);
    EXPECT_EQ(a.rotation, b.rotation);
    EXPECT_EQ(a.roses, b.roses);
}

TEST_F(LevelReplay, RandomRingDirectionFollowsTheSeed) {
    auto launchFrom = [&](long seed) {
        GameFunc::setRandomSeed(seed);
        GameFunc* g =
            startWith(3, {{.kind = ObjectKind::StartWindow, .x = 300, .y = 412, .scale = 0.5f},
                          {.kind = ObjectKind::RandomRing, .x = 300, .y = 262, .scale = 1}});
        // Stays -1 if the level fails to start or no jump is scheduled within 8 s, which the range
        // check below then reports.
        float angle = -1;
        if (g && advanceUntil([&] { return g->isScheduled("playerjump"); }, 8))
            angle = g->state().launchAngle;
        vmq::Director::instance().popScene();
        app.advance(1.0 / 60);
        return angle;
    };
    const float a = launchFrom(11);
    EXPECT_GE(a, 0);
    EXPECT_LT(a, 360);
    EXPECT_FLOAT_EQ(launchFrom(11), a);
    // Without this, a direction that ignored the seed would pass too.
    EXPECT_NE(launchFrom(12), a);
}
