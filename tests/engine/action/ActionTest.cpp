/*
 * Runs timed actions on a sprite and compares what the node shows with values worked out by hand.
 * The fixture puts the sprite in a scene run by a headless app, and a test then moves time on by
 * whole frames of 1/60 s or by seconds, so the results don't depend on the real clock. A small
 * custom action records the calls an action receives while it runs and when it stops. The last
 * test checks only what the factories refuse and needs no app.
 */
#include "engine/action/Action.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/Animate.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/Repeat.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/RotateBy.h"
#include "engine/action/RotateTo.h"
#include "engine/action/ScaleBy.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/HeadlessApp.h"

namespace {

using vmq::RefPtr;

// Each test gets a fresh app, scene and node. The app is declared first and so destroyed last,
// after the scene and node references are let go.
class ActionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = vmq::Scene::create();
        node = vmq::Sprite::create();
        scene->addChild(node);
        app.run(scene);
    }
    vmq::testing::HeadlessApp app;
    RefPtr<vmq::Scene> scene;
    RefPtr<vmq::Sprite> node;
};

TEST_F(ActionTest, SequenceEndsExactlyAtItsDurationAndRunsCallbacksInOrder) {
    std::vector<std::string> log;
    node->runAction(vmq::Sequence::create(
        {vmq::CallFunc::create([&] { log.push_back("start"); }), vmq::MoveBy::create(0.5f, {30, 0}),
         vmq::CallFunc::create([&] { log.push_back("half"); }), vmq::MoveBy::create(0.5f, {0, 60}),
         vmq::CallFunc::create([&] { log.push_back("end"); })}));
    // 29 frames are 0.483 s, just short of the first move's end, so only the callback at time zero
    // has run.
    app.frames(29);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    app.frames(1);  // frame 30 = 0.5 s
    EXPECT_EQ(log, (std::vector<std::string>{"start", "half"}));
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
    EXPECT_FLOAT_EQ(node->getPositionY(), 0);
    app.frames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "half", "end"}));
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
    EXPECT_FLOAT_EQ(node->getPositionY(), 60);
    // A finished action is taken off its node.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTest, TimeLeftAtTheEndOfOneActionGoesToTheNext) {
    // 0.025 s ends in the middle of frame 2; the rest of that frame moves the second part.
    node->runAction(vmq::Sequence::create(
        {vmq::MoveBy::create(0.025f, {10, 0}), vmq::MoveBy::create(1.0f, {100, 0})}));
    // The first move uses 0.025 s of the 0.0333 s, leaving 0.00833 s for the second at 100 units a
    // second: x is about 10.83. If the rest of the frame were lost, x would be 10.
    app.frames(2);  // 0.0333 s
    EXPECT_NEAR(node->getPositionX(), 10 + 100 * (2.0 / 60 - 0.025), 1e-3);
}

TEST_F(ActionTest, RepeatRunsTheActionTheGivenNumberOfTimes) {
    int calls = 0;
    node->runAction(
        vmq::Repeat::create(vmq::Sequence::create({vmq::DelayTime::create(0.1f),
                                                   vmq::CallFunc::create([&] { ++calls; }),
                                                   vmq::RotateBy::create(0.1f, 10)}),
                            3));
    // A run lasts 0.2 s with its call at 0.1 s, so the calls fall at 0.1, 0.3 and 0.5 s: two by
    // 0.35 s. The three turns of 10 add up to 30.
    app.advance(0.35);
    EXPECT_EQ(calls, 2);
    app.advance(1.0);
    EXPECT_EQ(calls, 3);
    EXPECT_FLOAT_EQ(node->getRotation(), 30);
}

TEST_F(ActionTest, RepeatForeverCarriesOverShortRunsInALongFrame) {
    int calls = 0;
    node->runAction(vmq::RepeatForever::create(vmq::Sequence::create(
        {vmq::DelayTime::create(0.005f), vmq::CallFunc::create([&] { ++calls; })})));
    app.advance(1.0);
    // A frame of 16.7 ms covers more than three runs of 5 ms. The count comes to 1 / 0.005 = 200
    // only if a frame can start several runs and passes its leftover time on.
    EXPECT_EQ(calls, 200);
}

TEST_F(ActionTest, SpawnRunsTogetherAndLastsAsTheLongest) {
    node->runAction(vmq::Spawn::create(
        {vmq::MoveTo::create(0.5f, {50, 50}), vmq::ScaleTo::create(1.0f, 2.0f, 3.0f)}));
    app.advance(0.5);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);
    // Scaling runs from 1 to 2 over a full second, so it is halfway when the move is done.
    EXPECT_NEAR(node->getScaleX(), 1.5f, 1e-4);
    app.advance(0.5);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2);
    EXPECT_FLOAT_EQ(node->getScaleY(), 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTest, ReversesUndoWhatTheyReverse) {
    node->setPosition(10, 10);
    node->setScale(2);
    auto move = vmq::MoveBy::create(0.2f, {30, -5});
    auto scale = vmq::ScaleBy::create(0.2f, 3.0f);
    auto turn = vmq::RotateBy::create(0.2f, 45);
    auto all = vmq::Sequence::create({move, scale, turn});
    // The reverse undoes the parts from last to first: turn, scale, move. Forward, x goes from 10
    // to 40 and the scale from 2 to 6; the second 0.6 s brings both back.
    node->runAction(vmq::Sequence::create({all, all->reverse()}));
    app.advance(0.6);
    EXPECT_NEAR(node->getPositionX(), 40, 1e-4);
    EXPECT_FLOAT_EQ(node->getScale(), 6);
    app.advance(0.6);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-4);
    EXPECT_NEAR(node->getPositionY(), 10, 1e-4);
    EXPECT_NEAR(node->getScale(), 2, 1e-5);
    EXPECT_NEAR(node->getRotation(), 0, 1e-4);
    // A MoveTo holds only its destination, which doesn't say where to go back to, so its reverse
    // is null.
    EXPECT_EQ(vmq::MoveTo::create(1, {0, 0})->reverse(), nullptr);
}

TEST_F(ActionTest, RotateToTakesTheShortWay) {
    node->setRotation(350);
    node->runAction(vmq::RotateTo::create(0.5f, 10));
    app.advance(0.25);
    // From 350 to 10 the short way is 20 degrees forward through 360, not 340 back. The angle
    // isn't wrapped, so it ends at 370.
    EXPECT_NEAR(node->getRotation(), 360, 1e-3);
    app.advance(0.25);
    EXPECT_NEAR(node->getRotation(), 370, 1e-3);
}

TEST_F(ActionTest, CloneStartsAfreshOnAnotherNode) {
    auto move = vmq::MoveBy::create(0.5f, {20, 0});
    node->runAction(move);
    app.advance(0.25);
    auto other = vmq::Sprite::create();
    scene->addChild(other);
    // The clone is taken halfway through the original's run, yet it moves the full 20 over its own
    // 0.5 s.
    other->runAction(move->clone());
    app.advance(0.5);
    EXPECT_FLOAT_EQ(node->getPositionX(), 20);
    EXPECT_FLOAT_EQ(other->getPositionX(), 20);
}

// The shape of a game-side timed action: jitters its target and puts it back at its end.
class Jitter : public vmq::ActionInterval {
  public:
    static RefPtr<Jitter> create(float d) {
        auto j = vmq::makeRef<Jitter>();
        return j->initWithDuration(d) ? j : nullptr;
    }
    // Only the duration is carried over; the start position, fractions and stop count begin anew
    // in the clone.
    RefPtr<vmq::Action> clone() const override { return create(duration_); }
    void startWithTarget(vmq::Node* t) override {
        // The base class goes first so that the target is set for the getTarget() calls in
        // update() and stop().
        ActionInterval::startWithTarget(t);
        start = t->getPosition();
    }
    void update(float fraction) override {
        fractions.push_back(fraction);
        // Offsets the remembered start, not the current position, so the node doesn't drift
        // further with every frame.
        getTarget()->setPosition(start + vmq::Vec2{5, 5});
    }
    void stop() override {
        // Puts the node back while the target is still at hand, before the base class ends the
        // action.
        getTarget()->setPosition(start);
        ++stops;
        ActionInterval::stop();
    }
    vmq::Vec2 start;
    std::vector<float> fractions;
    int stops = 0;
};

TEST_F(ActionTest, CustomTimedActionsGetFractionsAndStopAtTheEnd) {
    node->setPosition(7, 8);
    auto j = Jitter::create(0.1f);
    node->runAction(j);
    // 0.1 s is six frames, so the fractions run from 1/6 to exactly 1. The stop follows the last
    // update, which is why the node is back at its start.
    app.frames(6);
    EXPECT_EQ(j->fractions.size(), 6u);
    EXPECT_FLOAT_EQ(j->fractions.back(), 1.0f);
    EXPECT_NEAR(j->fractions.front(), 1.0f / 6, 1e-5);
    EXPECT_EQ(j->stops, 1);
    EXPECT_EQ(node->getPosition(), (vmq::Vec2{7, 8}));
    // Further frames must not reach an action that has ended.
    app.frames(3);
    EXPECT_EQ(j->fractions.size(), 6u);
}

TEST_F(ActionTest, StoppingEarlyCallsStop) {
    node->setPosition(7, 8);
    auto j = Jitter::create(1.0f);
    node->runAction(j);
    app.frames(3);
    // The start (7, 8) plus the jitter of (5, 5).
    EXPECT_EQ(node->getPosition(), (vmq::Vec2{12, 13}));
    node->stopAllActions();
    EXPECT_EQ(j->stops, 1);
    EXPECT_EQ(node->getPosition(), (vmq::Vec2{7, 8}));
}

TEST_F(ActionTest, StopByTagStopsOnlyThatAction) {
    auto a = vmq::RotateBy::create(1, 90);
    a->setTag(3);
    node->runAction(a);
    node->runAction(vmq::MoveBy::create(1, {10, 0}));
    EXPECT_EQ(node->getActionByTag(3), a.get());
    // Stopped before a frame has passed, so the rotation stays 0 while the untagged move runs its
    // full course.
    node->stopActionByTag(3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    app.advance(1);
    EXPECT_FLOAT_EQ(node->getRotation(), 0);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
}

TEST_F(ActionTest, AnActionMayStopAllActionsOfItsNodeFromItsCallback) {
    node->runAction(vmq::RotateBy::create(1, 90));
    node->runAction(vmq::Sequence::create(
        {vmq::DelayTime::create(0.1f), vmq::CallFunc::create([&] { node->stopAllActions(); })}));
    app.advance(0.5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    // At 90 degrees a second, 0.1 s gives 9. One frame more or less would be 1.5 degrees off, far
    // outside the tolerance.
    EXPECT_NEAR(node->getRotation(), 9, 0.01);
}

TEST_F(ActionTest, ActionsWaitWhileTheNodeIsNotRunning) {
    auto offstage = vmq::Sprite::create();
    // The sprite isn't in the running scene yet. The second that passes doesn't count towards the
    // move, which begins only once the sprite is added.
    offstage->runAction(vmq::MoveBy::create(0.5f, {10, 0}));
    app.advance(1);
    EXPECT_FLOAT_EQ(offstage->getPositionX(), 0);
    scene->addChild(offstage);
    app.advance(0.5);
    EXPECT_FLOAT_EQ(offstage->getPositionX(), 10);
}

TEST_F(ActionTest, AnimateShowsFramesAndCanRestoreTheOriginal) {
    auto tex = vmq::Texture::createBlank(64, 16, "strip");
    std::vector<RefPtr<vmq::SpriteFrame>> frames;
    for (int i = 0; i < 4; ++i)
        frames.push_back(
            vmq::SpriteFrame::create(tex, {float(16 * i), 0, 16, 16}, false, {}, {16, 16}));
    // Half as wide as the animation's frames, so the content size at the end shows that the
    // original is really back.
    auto original = vmq::SpriteFrame::create(tex, {0, 0, 8, 8}, false, {}, {8, 8});
    node->setSpriteFrame(original);
    // Four frames of 0.1 s shown twice take 0.8 s. The checks fall at 0.05, 0.15, 0.45 and 0.85 s:
    // first frame, second frame, first again in the second loop, then the restored original.
    node->runAction(vmq::Animate::create(vmq::Animation::create(frames, 0.1f, 2), true));
    app.advance(0.05);
    EXPECT_EQ(node->getSpriteFrame(), frames[0]);
    app.advance(0.1);
    EXPECT_EQ(node->getSpriteFrame(), frames[1]);
    app.advance(0.3);
    EXPECT_EQ(node->getSpriteFrame(), frames[0]);  // second loop
    app.advance(0.4);
    EXPECT_EQ(node->getSpriteFrame(), original);
    EXPECT_FLOAT_EQ(node->getContentSize().width, 8);
}

TEST(ActionFactories, RefuseWhatCannotWork) {
    EXPECT_EQ(vmq::Sequence::create({}), nullptr);
    // An endless action has no duration that a sequence could add up, so it is refused even as the
    // only entry.
    EXPECT_EQ(vmq::Sequence::create({vmq::RepeatForever::create(vmq::DelayTime::create(1))}),
              nullptr);
    EXPECT_EQ(vmq::Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(vmq::RepeatForever::create(nullptr), nullptr);
    // A null entry doesn't spoil the sequence as long as a real action is there too.
    EXPECT_NE(vmq::Sequence::create({nullptr, vmq::DelayTime::create(1)}), nullptr);
}

}  // namespace
