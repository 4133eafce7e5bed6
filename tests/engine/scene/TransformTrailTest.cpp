/*
 * Notes pose changes with their times and checks the pose read back for a moment between them. A
 * note takes the pose before, the pose after, the time of the change and the length of the step
 * that led to it; poseAt blends across that step and returns false from the last change on.
 */
#include "engine/scene/TransformTrail.h"

#include <gtest/gtest.h>

namespace {

vmq::Pose at(float x, float rotation = 0, float scale = 1) {
    return {{x, 0}, rotation, scale, scale};
}

TEST(TransformTrail, DrawsBetweenThePlacesAtTheirTimes) {
    vmq::TransformTrail trail;
    vmq::Pose p;
    trail.note(at(0), at(10), 0.01, 0.01);
    trail.note(at(10), at(20), 0.02, 0.01);
    ASSERT_TRUE(trail.poseAt(0.015, p));
    EXPECT_FLOAT_EQ(p.position.x, 15);
    ASSERT_TRUE(trail.poseAt(0.0025, p));
    EXPECT_FLOAT_EQ(p.position.x, 2.5f) << "the motion starts from where it rested";
    EXPECT_FALSE(trail.poseAt(0.02, p)) << "at or after the last change: as it is";
    ASSERT_TRUE(trail.poseAt(-1, p));
    EXPECT_FLOAT_EQ(p.position.x, 0);
}

TEST(TransformTrail, AMoveAfterARestStartsAtTheRestsEnd) {
    vmq::TransformTrail trail;
    vmq::Pose p;
    trail.note(at(0), at(10), 0.01, 0.01);
    // Resting at 10 for a second, then moving again: no glide over the whole second.
    trail.note(at(10), at(20), 1.01, 0.01);
    // The second motion begins at 1.01 - 0.01 = 1.00, so at 0.5 the pose still rests at 10, and
    // 1.005 is halfway to 20.
    ASSERT_TRUE(trail.poseAt(0.5, p));
    EXPECT_FLOAT_EQ(p.position.x, 10);
    ASSERT_TRUE(trail.poseAt(1.005, p));
    EXPECT_FLOAT_EQ(p.position.x, 15);
}

TEST(TransformTrail, LaterChangesOfOneMomentReplaceTheNewest) {
    vmq::TransformTrail trail;
    vmq::Pose p;
    trail.note(at(0), at(10), 0.02, 0.02);
    trail.note(at(10), at(40), 0.02, 0.02);
    trail.note(at(40), at(30), 0.01, 0.01);  // stamped earlier in the same step: still the end
    // One motion remains, from 0 at time 0 to 30 at 0.02, so its middle is 15.
    ASSERT_TRUE(trail.poseAt(0.01, p));
    EXPECT_FLOAT_EQ(p.position.x, 15);
}

TEST(TransformTrail, TurnsTheShortWayAndMirrorsWithoutSquashing) {
    vmq::TransformTrail trail;
    vmq::Pose p;
    // From 350 to 10 is 20 degrees forward, so a quarter of the way is 355 and three quarters is
    // 365, not wrapped to 5. The scale flips sign at full size, as blending would pass through
    // zero width.
    trail.note(at(0, 350, 0.5f), at(0, 10, -0.5f), 0.01, 0.01);
    ASSERT_TRUE(trail.poseAt(0.0025, p));
    EXPECT_FLOAT_EQ(p.rotation, 355);
    EXPECT_FLOAT_EQ(p.scaleX, 0.5f);
    ASSERT_TRUE(trail.poseAt(0.0075, p));
    EXPECT_FLOAT_EQ(p.rotation, 365);
    EXPECT_FLOAT_EQ(p.scaleX, -0.5f);
}

}  // namespace
