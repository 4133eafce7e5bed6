/*
 * Plays animations on an armature built from a small bones file and checks the pose, the playback
 * state, the completion callback and the quads that are drawn. Armatures are created by name from
 * data held in ArmatureCache, so a file has to be added there before create() can succeed.
 * Simulated time passes through the headless app's advance(), which moves the animation of the
 * armature in the running scene. The cache is one shared instance, which is why the tests clear it
 * around their work.
 */
#include "engine/armature/Armature.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/armature/ArmatureCache.h"
#include "engine/asset/ArmaturePose.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/LogCapture.h"
#include "tests/engine/FixtureFiles.h"
#include "tests/engine/RecordingRenderer.h"

namespace {

const std::string kBones = std::string(vmqtest::kFixtures) + "bones.ExportJson";

class ArmatureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Starts from an empty cache, so armatures left by an earlier test cannot satisfy
        // create().
        vmq::ArmatureCache::instance().clear();
        ASSERT_TRUE(vmq::ArmatureCache::instance().addFile(kBones));
        armature = vmq::Armature::create("swing");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // armature without a null check.
        ASSERT_TRUE(armature);
        auto scene = vmq::Scene::create();
        scene->addChild(armature.get());
        app.run(scene.get());
    }
    void TearDown() override { vmq::ArmatureCache::instance().clear(); }

    // Declared before the armature, so it is destroyed after it: members go in reverse order.
    vmq::testing::HeadlessApp app;
    vmq::RefPtr<vmq::Armature> armature;
};

TEST_F(ArmatureTest, PoseAtAGivenTimeMatchesTheKeyFrames) {
    auto& anim = armature->getAnimation();
    ASSERT_TRUE(anim.playWithIndex(0));
    EXPECT_FLOAT_EQ(anim.durationSeconds(), 1.0f);
    app.advance(0.5);  // frame 5 of 10: the arm has turned 45°
    EXPECT_NEAR(anim.elapsed(), 0.5, 1e-4);
    const auto bones = armature->boneTransforms();
    // The hand sits 20 points along the arm, which starts at (10, 0) and turns clockwise.
    const vmq::Vec2 hand = bones[1].apply({0, 0});
    const float r = vmq::degToRad(45);
    // The hand bone's own origin maps to 10 + 14.14 = 24.14 across and 14.14 down, hence the
    // negative y.
    EXPECT_NEAR(hand.x, 10 + 20 * std::cos(r), 1e-3);
    EXPECT_NEAR(hand.y, -20 * std::sin(r), 1e-3);
    // Recomputes the local pose from the data and the current frame, to read the display and
    // opacity that boneTransforms() does not give here.
    const auto pose = vmq::ArmaturePose::at(armature->data(), anim.current(), anim.frame());
    EXPECT_EQ(pose[1].display, 1);
    EXPECT_NEAR(pose[1].opacity, 0, 1e-3);
}

TEST_F(ArmatureTest, OneShotCompletesAfterItsDurationAndLoopsDoNot) {
    auto& anim = armature->getAnimation();
    int completed = 0;
    anim.setCompletionCallback([&] { ++completed; });
    ASSERT_TRUE(anim.play("wave"));
    // The two steps bracket the end: still playing after 0.9 s, finished after 1.1 s.
    app.advance(0.9);
    EXPECT_TRUE(anim.isPlaying());
    app.advance(0.2);
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_TRUE(anim.isComplete());
    EXPECT_EQ(completed, 1);
    // The frame stops at the last one instead of running on with the extra time.
    EXPECT_FLOAT_EQ(anim.frame(), 10);

    ASSERT_TRUE(anim.play("spin"));
    EXPECT_FLOAT_EQ(anim.durationSeconds(), 2.0f);
    app.advance(5.0);
    EXPECT_TRUE(anim.isPlaying());
    EXPECT_NEAR(anim.frame(), 20, 0.5);  // 5 s at 20 frames/s is 100 frames: 20 into the 40
    // The callback is still set, and the 2 s loop has wrapped twice in 5 s, yet wrapping does not
    // count as completing.
    EXPECT_EQ(completed, 1);
}

TEST_F(ArmatureTest, DrawsVisibleBonesInZOrder) {
    vmqtest::RecordingRenderer r;
    armature->visit(r, vmq::AffineTransform::identity());
    ASSERT_EQ(r.quads.size(), 2u);
    // The arm's picture (20 × 10, anchored at its left middle) starts at the arm's origin.
    const vmq::Rect arm = r.quads[0].transform.applyToRect(r.quads[0].dest);
    // Height 10 around a middle anchor spans -5 to 5, so the lower edge is at -5.
    EXPECT_NEAR(arm.minX(), 10, 1e-3);
    EXPECT_NEAR(arm.minY(), -5, 1e-3);
    ASSERT_TRUE(armature->getAnimation().playWithIndex(0));
    app.advance(0.6);  // the hand is transparent and shows display 1 from frame 5 on
    // The recorder keeps adding to its list, so the first visit's quads must go before counting
    // again.
    r.quads.clear();
    armature->visit(r, vmq::AffineTransform::identity());
    EXPECT_EQ(r.quads.size(), 1u);
}

TEST(ArmatureCache, UnknownArmatureAndBadIndexAreRefusedWithAMessage) {
    vmq::testing::HeadlessApp app;
    const vmq::testing::LogCapture log;
    vmq::ArmatureCache::instance().clear();
    EXPECT_FALSE(vmq::Armature::create("swing"));
    EXPECT_TRUE(log.contains("armature 'swing' is not known")) << log.all();
    EXPECT_FALSE(vmq::ArmatureCache::instance().addFile("exportjson/none.ExportJson"));
    ASSERT_TRUE(vmq::ArmatureCache::instance().addFile(kBones));
    auto a = vmq::Armature::create("swing");
    ASSERT_TRUE(a);
    // Both a bad index and an unknown name are refused, and neither starts playback.
    EXPECT_FALSE(a->getAnimation().playWithIndex(2));
    EXPECT_FALSE(a->getAnimation().play("jump"));
    EXPECT_FALSE(a->getAnimation().isPlaying());
    vmq::ArmatureCache::instance().clear();
}

}  // namespace

namespace {

// The game's own animation files load, name the armatures the game asks for, and every
// picture they show is found.
TEST(ArmatureCache, GameAnimationsLoadWithAllTheirPictures) {
    vmq::testing::HeadlessApp app;
    // The project's own copy of the asset manifest (checked against the shared list elsewhere).
    const auto manifest = vmqtest::readRepoFile("tools/assetgen/manifest.json");
    // Stops here before the empty result would be dereferenced by the parse below.
    ASSERT_TRUE(manifest) << "tools/assetgen/manifest.json is missing";
    const auto j = nlohmann::json::parse(*manifest);
    vmq::ArmatureCache::instance().clear();
    for (const auto& entry : j.at("armatures")) {
        const std::string path = entry.at("path");
        // Entries whose file is not in the repository are skipped, so only the armatures present
        // are checked.
        if (!vmqtest::repoFileExists(path)) continue;
        // A fresh capture for each entry, so the empty-log check below judges this file alone.
        const vmq::testing::LogCapture log;
        ASSERT_TRUE(vmq::ArmatureCache::instance().addFile(path)) << log.all();
        const auto a = vmq::Armature::create(entry.at("armature"));
        ASSERT_TRUE(a) << path;
        EXPECT_TRUE(a->getAnimation().playWithIndex(0)) << path;
        EXPECT_GT(a->getAnimation().durationSeconds(), 0) << path;
        EXPECT_TRUE(log.lines.empty()) << path << "\n" << log.all();
    }
    vmq::ArmatureCache::instance().clear();
}

}  // namespace
