// What a player sees of the character's motion at common refresh rates: the level steps in
// fixed 1/60 s steps with its 0.01 s motion ticks inside them, and every display frame draws
// the character, and the view that follows it, where they were at the frame's own time.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/testing/SimulatedDisplay.h"
#include "tests/kit/level/LevelTestKit.h"

using namespace leveltest;

namespace {

constexpr double kRates[] = {30, 60, 120, 144};

/// How far `drawn` moves between the display frames of `seconds` at `hz`.
std::vector<float> stepsPerFrame(double hz, double seconds,
                                 const std::function<vmq::Vec2(double)>& drawn) {
    vmq::testing::SimulatedDisplay display(hz);
    display.run(0.1);  // the first frames at this rate, before measuring
    std::vector<float> steps;
    vmq::Vec2 last = drawn(display.drawTime());
    for (long i = 0; i < std::lround(seconds * hz); ++i) {
        display.frame();
        const vmq::Vec2 now = drawn(display.drawTime());
        steps.push_back(std::hypot(now.x - last.x, now.y - last.y));
        last = now;
    }
    return steps;
}

/// (largest - smallest) / mean of the steps.
float spread(const std::vector<float>& steps) {
    const auto [lo, hi] = std::minmax_element(steps.begin(), steps.end());
    float sum = 0;
    for (float s : steps) sum += s;
    return (*hi - *lo) / (sum / float(steps.size()));
}

}  // namespace

class DrawnMotion : public LevelTest {};

TEST_F(DrawnMotion, ARiderMovesTheSameStepEveryFrameAtEveryRate) {
    GameFunc* g = startWith(
        2, {kStart,
            {.kind = ObjectKind::NormalRing, .x = 500, .y = 312, .scale = 1, .rotatetime = 2}});
    ASSERT_NE(g, nullptr);
    app.advance(3);  // past the start panel
    holdAt(g, 500, 300 + 55);
    g->update(0);
    ASSERT_TRUE(g->isScheduled("rotatewiteCircle"));
    for (const double hz : kRates) {
        const std::vector<float> steps = stepsPerFrame(
            hz, 0.5, [&](double t) { return g->state().player->getPoseAt(t).position; });
        EXPECT_LE(spread(steps), 0.1f) << hz << " Hz";
        EXPECT_GT(*std::min_element(steps.begin(), steps.end()), 0) << "a still frame at " << hz;
    }
}

TEST_F(DrawnMotion, AFlightAndTheViewFollowingItMoveEvenlyAtEveryRate) {
    GameFunc* g = startWith(2, {kStart});
    ASSERT_NE(g, nullptr);
    app.advance(3);
    for (const double hz : kRates) {
        holdAt(g, 300, 300);
        g->changespeed(0);  // left a normal ring: 250
        g->takeOff({300, 300}, 60);
        g->PlayerJump();
        // Sideways the flight is steady (gravity only bends it up and down), and so is the
        // view while it keeps the character centred.
        const auto character = stepsPerFrame(hz, 0.4, [&](double t) {
            return vmq::Vec2{g->state().player->getPoseAt(t).position.x, 0};
        });
        EXPECT_LE(spread(character), 0.1f) << hz << " Hz";
        EXPECT_GT(*std::min_element(character.begin(), character.end()), 0) << hz << " Hz";
        holdAt(g, 300, 300);
        g->PlayerJump();
        const auto view = stepsPerFrame(hz, 0.4, [&](double t) {
            return vmq::Vec2{g->getPoseAt(t).position.x, 0};
        });
        EXPECT_LE(spread(view), 0.1f) << hz << " Hz";
    }
}
