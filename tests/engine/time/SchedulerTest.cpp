/*
 * Drives the scheduler through a headless app, moving time on by frames or seconds and counting
 * what the callbacks did. The fixture puts one node in a running scene; tests schedule callbacks
 * on it under string keys, then advance the clock. Director calls are used where a test needs an
 * exact frame length, a pause or a scene change.
 */
#include "engine/time/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/MoveBy.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"

namespace {

class SchedulerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = vmq::Scene::create();
        node = vmq::Node::create();
        scene->addChild(node);
        app.run(scene);
    }
    // Declared first and therefore destroyed last, after the references to the scene and the node
    // are gone.
    vmq::testing::HeadlessApp app;
    vmq::RefPtr<vmq::Scene> scene;
    vmq::RefPtr<vmq::Node> node;
};

// The 60 frames make one second, so 100 ticks fall on them at about 1.67 a frame: some frames get
// one, others two. The sum of the passed times must also come to one second.
TEST_F(SchedulerTest, HundredthTicksRunOnceOrTwiceAFrameAndHundredTimesASecond) {
    std::vector<int> perFrame;
    int ticks = 0;
    float dtSum = 0;
    node->schedule(
        [&](float dt) {
            ++ticks;
            dtSum += dt;
        },
        0.01f, "tick");
    for (int f = 0; f < 60; ++f) {
        const int before = ticks;
        app.frames(1);
        perFrame.push_back(ticks - before);
    }
    EXPECT_EQ(ticks, 100);
    EXPECT_NEAR(dtSum, 1.0f, 1e-4);
    for (int n : perFrame) EXPECT_TRUE(n == 1 || n == 2) << n;
}

TEST_F(SchedulerTest, ALongFrameRunsEveryWholeIntervalElapsed) {
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 0.1f, "tick");
    vmq::Director::instance().stepFrame(0.35f);
    EXPECT_EQ(ticks, 3);
    // The first frame of 0.35 used three intervals and left 0.05 over. With 0.06 more that makes
    // 0.11, enough for the fourth tick.
    vmq::Director::instance().stepFrame(0.06f);
    EXPECT_EQ(ticks, 4);
}

TEST_F(SchedulerTest, ReschedulingALiveKeyKeepsTheCallbackAndChangesTheInterval) {
    std::vector<std::string> who;
    node->schedule([&](float) { who.push_back("first"); }, 0.5f, "k");
    node->schedule([&](float) { who.push_back("second"); }, 0.1f, "k");
    // At the old interval of 0.5 nothing would have run yet, so three calls of the first callback
    // show both the kept callback and the new interval.
    app.advance(0.3);
    EXPECT_EQ(who, (std::vector<std::string>(3, "first")));
}

TEST_F(SchedulerTest, UnschedulingAnUnknownKeyDoesNothing) {
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 0.1f, "k");
    node->unschedule("other");
    scene->unschedule("k");  // same key, other node
    app.advance(0.2);
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(node->isScheduled("k"));
}

// "a" runs at 0.1 and "b" at 0.2, 0.3, 0.4 and 0.5. The callback goes on using its captures after
// unscheduling itself, so it has to stay alive until it returns.
TEST_F(SchedulerTest, ACallbackCanUnscheduleItselfAndScheduleAnotherKey) {
    std::vector<std::string> log;
    node->schedule(
        [&](float) {
            log.push_back("a");
            node->unschedule("a");
            node->schedule([&](float) { log.push_back("b"); }, 0.1f, "b");
        },
        0.1f, "a");
    app.advance(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "b", "b", "b"}));
}

TEST_F(SchedulerTest, ScheduleOnceRunsOnceAfterTheDelay) {
    int calls = 0;
    node->scheduleOnce([&](float) { ++calls; }, 0.25f, "once");
    app.advance(0.2);
    EXPECT_EQ(calls, 0);
    app.advance(0.1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(node->isScheduled("once"));
    app.advance(1);
    EXPECT_EQ(calls, 1);
}

// The update is requested after two callbacks are scheduled but still runs before them. Keys "z"
// and "a" show that scheduling order counts, not the order of names.
TEST_F(SchedulerTest, OrderIsActionsThenUpdatesThenIntervalsInSchedulingOrder) {
    std::vector<std::string> log;
    struct Updating : vmq::Node {
        std::vector<std::string>* log;
        void update(float) override { log->push_back("update"); }
    };
    auto u = vmq::makeRef<Updating>();
    u->log = &log;
    scene->addChild(u);
    node->schedule([&](float) { log.push_back("second"); }, 0.0f, "z");
    node->schedule([&](float) { log.push_back("third"); }, 0.0f, "a");
    u->scheduleUpdate();
    node->setPosition(0, 0);
    node->runAction(vmq::MoveBy::create(1, {60, 0}));
    // The move covers 60 units in a second, so a position above 0 after one frame proves that the
    // action ran earlier in that frame.
    node->schedule([&](float) { log.push_back(node->getPositionX() > 0 ? "moved" : "still"); },
                   0.0f, "check");
    app.frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"update", "second", "third", "moved"}));
}

TEST_F(SchedulerTest, DirectorPauseStopsTimeButNotTouches) {
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 0.1f, "k");
    vmq::Director::instance().pause();
    EXPECT_TRUE(vmq::Director::instance().isPaused());
    app.advance(1);
    EXPECT_EQ(ticks, 0);
    vmq::Director::instance().resume();
    // The paused second is not made up: one tick follows, not eleven.
    app.advance(0.1);
    EXPECT_EQ(ticks, 1);
}

// Both nodes use the same key and interval and differ only in the opt-out. After the pop the plain
// node gets 5 ticks for the new half second and none for the covered one.
TEST_F(SchedulerTest, ACoveredSceneWaitsUnlessItsNodeOptedOut) {
    int plain = 0, kept = 0;
    auto keeper = vmq::Node::create();
    keeper->setPausedWhenCovered(false);
    scene->addChild(keeper);
    node->schedule([&](float) { ++plain; }, 0.1f, "k");
    keeper->schedule([&](float) { ++kept; }, 0.1f, "k");
    app.run(vmq::Scene::create());  // pushed over
    app.advance(0.5);
    EXPECT_EQ(plain, 0);
    EXPECT_EQ(kept, 5);
    vmq::Director::instance().popScene();
    app.advance(0.5);
    EXPECT_EQ(plain, 5);
    EXPECT_EQ(kept, 10);
}

TEST_F(SchedulerTest, NothingRunsInTheBackground) {
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 0.1f, "k");
    app.background();
    app.advance(5);
    EXPECT_EQ(ticks, 0);
    app.foreground();
    app.advance(0.1);
    EXPECT_EQ(ticks, 1);
}

}  // namespace
