/*
 * Steps Shake actions by hand on a node and compares where the node stands after a step and after
 * stop. The offsets come from gameRandom(), which the fixture seeds before each test; some tests
 * seed it again where the order of draws matters. startWithTarget has to come before step, since
 * the node's position at that moment becomes the centre of the shake and the place stop returns it
 * to.
 */
#include "core/Shake.h"

#include "core/Rand48.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/scene/Node.h"

namespace {

class ShakeTest : public ::testing::Test {
  protected:
    vmq::RefPtr<vmq::Node> node = vmq::Node::create();
    void SetUp() override {
        // The generator is shared by the whole program, so without this the jitter would depend on
        // which tests ran earlier.
        gameRandom().seed(11);
        node->setPosition(100, 50);
    }
};

TEST_F(ShakeTest, JittersWithinStrengthAndEndsWhereItStarted) {
    auto shake = Shake::create(0.5f, 4, 2);
    ASSERT_TRUE(shake);
    shake->startWithTarget(node);
    bool moved = false;
    for (int i = 0; i < 30; ++i) {
        // Thirty steps of 1/60 s add up to the 0.5 s duration, which is why isDone holds after the
        // loop.
        shake->step(1.0f / 60);
        const vmq::Vec2 p = node->getPosition();
        EXPECT_LE(std::fabs(p.x - 100), 4.0f);
        EXPECT_LE(std::fabs(p.y - 50), 2.0f);
        moved = moved || p != vmq::Vec2(100, 50);
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(shake->isDone());
    shake->stop();
    EXPECT_EQ(node->getPosition(), vmq::Vec2(100, 50));
}

// The death's shake of a level scrolled to its lower-left corner (layer at 0, 0, the view
// inside [−560, 0] × [−304, 0]) never shows past the picture's edge, still jitters as much, and
// draws the same random numbers as a free shake (replays stay the same).
TEST_F(ShakeTest, KeptWithinARangeItTurnsAwayFromItsEnds) {
    struct Case {
        vmq::Vec2 start;
    };
    // The two opposite corners leave room on one side only, so about half the offsets must be
    // mirrored; the third start is more than 5 from every end and needs no mirroring.
    for (const Case c : {Case{{0, 0}}, Case{{-560, -304}}, Case{{-200, -100}}}) {
        node->setPosition(c.start);
        gameRandom().seed(5);
        auto kept = Shake::create(0.5f, 5);
        kept->keepWithin({-560, -304}, {0, 0});
        kept->startWithTarget(node);
        float reach = 0;
        std::vector<vmq::Vec2> offsets;
        for (int i = 0; i < 30; ++i) {
            kept->step(1.0f / 60);
            const vmq::Vec2 p = node->getPosition();
            EXPECT_GE(p.x, -560);
            EXPECT_LE(p.x, 0);
            EXPECT_GE(p.y, -304);
            EXPECT_LE(p.y, 0);
            offsets.push_back(p - c.start);
            reach = std::max(reach, std::fabs(p.x - c.start.x));
        }
        // Simply clamping at the corner could pass the range checks with little movement left, so
        // the reach must exceed half the strength of 5.
        EXPECT_GT(reach, 2.5f) << "it still shakes";
        kept->stop();
        EXPECT_EQ(node->getPosition(), c.start);
        // The same draws as a free shake: each offset is the free one or its mirror.
        gameRandom().seed(5);
        auto free = Shake::create(0.5f, 5);
        free->startWithTarget(node);
        for (const vmq::Vec2 o : offsets) {
            free->step(1.0f / 60);
            const vmq::Vec2 f = node->getPosition() - c.start;
            // Mirroring changes only the sign, so sizes are compared: at the corner (0, 0) a free
            // offset of +3 shows as −3 in the kept shake.
            EXPECT_NEAR(std::fabs(o.x), std::fabs(f.x), 1e-3f);
            EXPECT_NEAR(std::fabs(o.y), std::fabs(f.y), 1e-3f);
        }
        free->stop();
    }
}

TEST_F(ShakeTest, StoppedEarlyOverridesWhatMovedTheNodeMeanwhile) {
    auto shake = Shake::create(1.0f, 3);
    shake->startWithTarget(node);
    shake->step(0.1f);
    node->setPosition(400, 400);  // a camera move during the shake
    shake->step(0.1f);
    // The step sets the position from the remembered start of 100; jitter added to the current
    // position would leave x near 400.
    EXPECT_LE(std::fabs(node->getPosition().x - 100), 3.0f);
    node->setPosition(400, 400);
    shake->stop();
    EXPECT_EQ(node->getPosition(), vmq::Vec2(100, 50));
}

TEST_F(ShakeTest, ZeroStrengthStaysPut) {
    auto shake = Shake::create(0.2f, 0);
    shake->startWithTarget(node);
    for (int i = 0; i < 5; ++i) {
        shake->step(0.05f);
        EXPECT_EQ(node->getPosition(), vmq::Vec2(100, 50));
    }
}

TEST_F(ShakeTest, OneStrengthIsBothAxesAndReverseNegates) {
    auto a = Shake::create(0.3f, 5);
    auto b = Shake::create(0.3f, 5, 5);
    EXPECT_EQ(a->strengthX, b->strengthX);
    EXPECT_EQ(a->strengthY, b->strengthY);
    EXPECT_EQ(a->getDuration(), b->getDuration());

    auto r = vmq::RefPtr<Shake>(static_cast<Shake*>(a->reverse().get()));
    EXPECT_EQ(r->strengthX, -5);
    EXPECT_EQ(r->strengthY, -5);
    auto c = vmq::RefPtr<Shake>(static_cast<Shake*>(a->clone().get()));
    EXPECT_EQ(c->strengthX, 5);
    EXPECT_FLOAT_EQ(c->getDuration(), 0.3f);
}

// The seed is set after startWithTarget, so the first two numbers drawn belong to the step, first
// x and then y.
TEST_F(ShakeTest, SameSeedSameJitterXBeforeY) {
    auto shake = Shake::create(1.0f, 8, 8);
    shake->startWithTarget(node);
    gameRandom().seed(99);
    shake->step(0.1f);
    const vmq::Vec2 p = node->getPosition();
    srand48(99);  // the C library's generator, which the game's reproduces
    const float r1 = static_cast<float>(lrand48()) / 2147483648.0f;
    const float r2 = static_cast<float>(lrand48()) / 2147483648.0f;
    // A draw r in 0..1 becomes 2 · strength · r − strength: with strength 8, r = 0.25 gives −4 and
    // r = 0.5 gives 0.
    EXPECT_FLOAT_EQ(p.x, 100 + (16 * r1 - 8));
    EXPECT_FLOAT_EQ(p.y, 50 + (16 * r2 - 8));
}

}  // namespace
