/*
 * Parses a small armature written as JSON and poses it at chosen frames, checking the results
 * against sums done by hand. ArmatureParser::parse gives bones, displays and animations, or
 * nothing and a logged message. ArmaturePose::frameAt turns seconds into a frame, at() gives bone
 * transforms relative to their parents for that frame, and worldTransforms() chains them. The pose
 * tests share the kRose text, so changing a number there changes what several of them expect. A
 * table of damaged texts then checks that a refusal names the file and the path inside it.
 */
#include "engine/asset/ArmatureParser.h"

#include <gtest/gtest.h>

#include "engine/asset/ArmaturePose.h"
#include "engine/testing/LogCapture.h"

namespace {

using vmq::ArmatureParser;
using vmq::ArmaturePose;

// The set-up values differ from the neutral ones on purpose: glow has scale 2, rotation 10 and
// opacity 200, so a pose that ignored the set-up would give other numbers. The bone "still" has no
// displays and no track. "shine" runs once at 30 frames a second, and "spin" loops at 10.
constexpr const char* kRose = R"({
  "format": "vmq-armature", "version": 1,
  "spriteSheets": ["meiguigx0.plist", "../common/glow.plist"],
  "armatures": [ {
    "name": "meiguigx",
    "bones": [
      { "name": "glow", "position": [1, 2], "rotation": 10, "scale": 2, "opacity": 200,
        "displays": [ {"frame": "glow.png"}, {"file": "glow2.png", "anchor": [0, 0], "offset": [3, 4]} ] },
      { "name": "petal", "parent": "glow", "position": [0, 6], "z": 1,
        "displays": [ {"frame": "petal.png"} ] },
      { "name": "still" }
    ],
    "animations": [
      { "name": "shine", "frameRate": 30, "duration": 30, "loop": false,
        "tracks": {
          "glow": [ {"frame": 0, "scale": 0.5, "opacity": 255},
                    {"frame": 30, "scale": [1.5, 2.5], "opacity": 0, "display": 1} ],
          "petal": [ {"frame": 10}, {"frame": 20, "position": [0, 20], "rotation": 90} ] } },
      { "name": "spin", "frameRate": 10, "duration": 20, "loop": true,
        "tracks": { "petal": [ {"frame": 0, "rotation": 0}, {"frame": 20, "rotation": 360} ] } }
    ] } ] })";

// Names in the text are resolved against this path's folder, so "../common/glow.plist" becomes
// res/exportjson/common/glow.plist. The text itself is passed in separately.
const char* kFile = "res/exportjson/rose/meiguigx.ExportJson";

TEST(ArmatureParser, ReadsBonesDisplaysAndAnimations) {
    const vmq::testing::LogCapture log;
    const auto f = ArmatureParser::parse(kRose, kFile);
    ASSERT_TRUE(f) << log.all();
    EXPECT_EQ(f->spriteSheets, (std::vector<std::string>{"res/exportjson/rose/meiguigx0.plist",
                                                         "res/exportjson/common/glow.plist"}));
    ASSERT_EQ(f->armatures.size(), 1u);
    const auto& a = f->armatures[0];
    EXPECT_EQ(a.name, "meiguigx");
    ASSERT_EQ(a.bones.size(), 3u);
    // The parent's name has become an index into `bones`; glow is bone 0.
    EXPECT_EQ(a.bones[1].parent, 0);
    EXPECT_EQ(a.bones[0].displays[1].name, "res/exportjson/rose/glow2.png");
    EXPECT_EQ(a.bones[0].displays[1].anchor, vmq::Vec2(0, 0));
    // A bone without displays gets -1, which stands for showing nothing.
    EXPECT_EQ(a.bones[2].setup.display, -1);
    ASSERT_EQ(a.animations.size(), 2u);
    // Duration is in frames: 30 frames at 30 a second last 1 second, and 20 frames at 10 a second
    // last 2.
    EXPECT_FLOAT_EQ(a.animations[0].durationSeconds(), 1.0f);
    EXPECT_FLOAT_EQ(a.animations[1].durationSeconds(), 2.0f);
    EXPECT_TRUE(a.animations[1].loop);
    EXPECT_EQ(a.animationIndex("spin"), 1);
}

TEST(ArmaturePose, PoseBetweenKeysIsLinearAndDisplayIndexSteps) {
    const auto f = ArmatureParser::parse(kRose, kFile);
    ASSERT_TRUE(f);
    const auto& a = f->armatures[0];
    const auto& shine = a.animations[0];

    // Frame 15 lies halfway between glow's keys at 0 and 30.
    const auto mid = ArmaturePose::at(a, &shine, 15);
    // glow: set-up scale 2 times a key scale halfway from 0.5 to (1.5, 2.5).
    EXPECT_FLOAT_EQ(mid[0].scale.x, 2 * 1.0f);
    EXPECT_FLOAT_EQ(mid[0].scale.y, 2 * 1.5f);
    // Opacities multiply on a scale of 255: the key is at 127.5, so the set-up's 200 becomes 100.
    EXPECT_FLOAT_EQ(mid[0].opacity, 200 * 127.5f / 255);
    EXPECT_EQ(mid[0].display, 0);  // steps to 1 only at frame 30
    // Glow's keys name no position or rotation, so the set-up values come through unchanged.
    EXPECT_EQ(mid[0].position, vmq::Vec2(1, 2));
    EXPECT_FLOAT_EQ(mid[0].rotation, 10);
    // petal: halfway between its keys at 10 and 20.
    EXPECT_FLOAT_EQ(mid[1].position.y, 6 + 10);
    // The key at 10 names no rotation and counts as 0, so halfway to 90 is 45.
    EXPECT_FLOAT_EQ(mid[1].rotation, 45);
    // Before the first key and after the last one the end keys hold.
    EXPECT_FLOAT_EQ(ArmaturePose::at(a, &shine, 3)[1].rotation, 0);
    // Frame 25 is past petal's last key at 20 but still inside the animation's 30 frames.
    EXPECT_FLOAT_EQ(ArmaturePose::at(a, &shine, 25)[1].rotation, 90);
    const auto end = ArmaturePose::at(a, &shine, 30);
    EXPECT_EQ(end[0].display, 1);
    EXPECT_FLOAT_EQ(end[0].opacity, 0);
    // A bone without a track keeps its set-up pose.
    EXPECT_EQ(end[2].position, vmq::Vec2(0, 0));
}

TEST(ArmaturePose, FrameAtWrapsLoopsAndClampsOneShots) {
    const auto f = ArmatureParser::parse(kRose, kFile);
    ASSERT_TRUE(f);
    const auto& shine = f->armatures[0].animations[0];
    const auto& spin = f->armatures[0].animations[1];
    // 0.5 seconds at 30 frames a second is frame 15.
    EXPECT_FLOAT_EQ(ArmaturePose::frameAt(shine, 0.5f), 15);
    // 5 seconds would be frame 150, and an animation that does not loop stops at its duration, 30.
    EXPECT_FLOAT_EQ(ArmaturePose::frameAt(shine, 5), 30);
    // 2.5 seconds at 10 frames a second is frame 25, which wraps at 20 to frame 5.
    EXPECT_FLOAT_EQ(ArmaturePose::frameAt(spin, 2.5f), 5);
    // Time before the start gives frame 0 even in a loop; wrapping -10 would have given 10.
    EXPECT_FLOAT_EQ(ArmaturePose::frameAt(spin, -1), 0);
}

TEST(ArmaturePose, ChildBonesFollowTheirParent) {
    const auto f = ArmatureParser::parse(kRose, kFile);
    ASSERT_TRUE(f);
    const auto& a = f->armatures[0];
    // Without an animation the bones take their set-up pose, so petal keeps its offset of (0, 6).
    auto local = ArmaturePose::at(a, nullptr, 0);
    // Replaces glow's transform with round numbers: position (100, 50), 90 degrees, scale 2.
    local[0] = vmq::BoneTransform{{100, 50}, 90, {2, 2}, 255, 0};
    const auto world = ArmaturePose::worldTransforms(a, local);
    // petal sits 6 points up its parent; the parent turns 90° clockwise and doubles it.
    const vmq::Vec2 p = world[1].apply({0, 0});
    // Petal's (0, 6) doubles to (0, 12), turns clockwise to (12, 0) and is added to (100, 50),
    // giving (112, 50).
    EXPECT_NEAR(p.x, 100 + 12, 1e-4);
    EXPECT_NEAR(p.y, 50, 1e-4);
}

// One damaged text and the message it must cause.
struct BadArmature {
    // Becomes part of the test's name, so it may hold just letters, digits and underscores and
    // must differ from the other rows.
    const char* name;
    const char* json;
    // Starts with the path of the faulty value inside the JSON, with list positions counted from
    // 0.
    const char* message;
};

class ArmatureParserRefuses : public ::testing::TestWithParam<BadArmature> {};

TEST_P(ArmatureParserRefuses, NamesTheFileAndThePath) {
    // The parser reports through the log, so the capture must exist before parse is called.
    const vmq::testing::LogCapture log;
    EXPECT_FALSE(ArmatureParser::parse(GetParam().json, "a.ExportJson"));
    EXPECT_TRUE(log.contains(std::string("a.ExportJson: ") + GetParam().message)) << log.all();
}

// Wraps one armature in a valid header by joining string literals, so `body` has to be a literal
// too. Whatever is wrong then lies inside the armature.
#define ARM(body) R"({"format":"vmq-armature","version":1,"armatures":[)" body "]}"
// A parent must be listed before its child, and that one rule also catches a bone that names
// itself. A bone with one display accepts -1 to 0, so 2 is refused. Key frames must rise strictly,
// which is why 5 after 5 fails, and may not pass the duration: 10 is too late for 9.
INSTANTIATE_TEST_SUITE_P(
    Table, ArmatureParserRefuses,
    ::testing::Values(
        BadArmature{"NoArmatures", R"({"format":"vmq-armature","version":1,"armatures":[]})",
                    "/armatures: expected a non-empty array"},
        BadArmature{"UnknownParent", ARM(R"({"name":"a","bones":[{"name":"b","parent":"x"}]})"),
                    "/armatures/0/bones/0/parent: parent 'x' is not a bone listed before this one"},
        BadArmature{"Cycle", ARM(R"({"name":"a","bones":[{"name":"b","parent":"b"}]})"),
                    "/armatures/0/bones/0/parent: parent 'b' is not a bone listed before this one"},
        BadArmature{"DuplicateBone", ARM(R"({"name":"a","bones":[{"name":"b"},{"name":"b"}]})"),
                    "/armatures/0/bones/1/name: bone 'b' is listed twice"},
        BadArmature{
            "DisplayOutOfRange",
            ARM(R"({"name":"a","bones":[{"name":"b","display":2,"displays":[{"frame":"f"}]}]})"),
            "/armatures/0/bones/0/display: expected an integer from -1 to 0, found 2"},
        BadArmature{"NoDuration",
                    ARM(R"({"name":"a","bones":[{"name":"b"}],"animations":[{"name":"x"}]})"),
                    "/armatures/0/animations/0/duration: missing"},
        BadArmature{
            "KeysOutOfOrder",
            ARM(R"({"name":"a","bones":[{"name":"b"}],"animations":[{"name":"x","duration":9,
                        "tracks":{"b":[{"frame":5},{"frame":5}]}}]})"),
            "/armatures/0/animations/0/tracks/b/1/frame: frame 5 does not come after frame 5"},
        BadArmature{
            "KeyPastDuration",
            ARM(R"({"name":"a","bones":[{"name":"b"}],"animations":[{"name":"x","duration":9,
                        "tracks":{"b":[{"frame":10}]}}]})"),
            "/armatures/0/animations/0/tracks/b/0/frame: expected an integer from 0 to 9"},
        BadArmature{
            "TrackOfUnknownBone",
            ARM(R"({"name":"a","bones":[{"name":"b"}],"animations":[{"name":"x","duration":9,
                        "tracks":{"q":[{"frame":1}]}}]})"),
            "/armatures/0/animations/0/tracks/q: no bone named 'q'"},
        BadArmature{
            "ZeroFrameRate",
            ARM(R"({"name":"a","bones":[{"name":"b"}],"animations":[{"name":"x","duration":9,"frameRate":0}]})"),
            "/armatures/0/animations/0/frameRate: expected frames per second above 0"}),
    [](const auto& test) { return std::string(test.param.name); });
#undef ARM

}  // namespace
