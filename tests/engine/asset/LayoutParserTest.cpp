/*
 * Feeds JSON layout text to LayoutParser::parse and checks both outcomes: a typed node tree for
 * usable input, and no result for input the parser refuses. The second argument is a file name
 * that the expected messages carry as their prefix, followed by the path of the fault inside the
 * JSON. A refused parse is checked only for being empty, so its reason has to be read from the
 * log; that is why a LogCapture is set up before the parse.
 */
#include "engine/asset/LayoutParser.h"

#include <gtest/gtest.h>

#include "engine/testing/LogCapture.h"

namespace {

using vmq::LayoutNodeType;
using vmq::LayoutParser;

// One document covers the alternative spellings of the format. "ImageView" has to come out as a
// Sprite and "Layout" as a Panel, "scale" appears as a single number and as a pair, and pictures
// are given both by file and by frame. Changing an entry here means changing the matching
// expectations below, which address the children by index.
constexpr const char* kShop = R"({
  "format": "vmq-csb", "version": 1,
  "spriteSheets": ["image/shop/QZRT_XM_SCMB.plist"],
  "root": { "type": "Node", "name": "root", "size": [540, 304], "children": [
    { "type": "ScrollView", "name": "scollview", "position": [20, 30], "size": [300, 120],
      "innerSize": [600, 120], "direction": "horizontal", "scrollBarOpacity": 0,
      "children": [
        { "type": "Button", "name": "zkBtn", "tag": 7, "position": [60, 60], "scale": 0.45,
          "normal": {"file": "image/shop/btn_zk.png"}, "pressed": {"frame": "zk_p.png"} },
        { "type": "ImageView", "name": "shop_cloth_buy2", "anchor": [0, 1], "scale": [0.5, 2],
          "rotation": 30, "opacity": 128, "color": [10, 20, 30], "visible": false, "z": 3,
          "image": {"frame": "shop_cloth_buy2.png"} },
        { "type": "Layout", "name": "box", "size": [10, 20], "clip": true,
          "background": {"color": [0, 0, 0], "opacity": 110} },
        { "type": "Text", "name": "price", "font": "num/numRed.fnt", "text": "1000", "align": "left" }
      ] } ] } })";

TEST(LayoutParser, ReadsEveryKeyOfANestedTree) {
    const vmq::testing::LogCapture log;
    const auto doc = LayoutParser::parse(kShop, "res/buyGuysLayer.csb");
    // The assertion ends the test here on failure, since the lines below dereference doc; the
    // captured log then shows the reason.
    ASSERT_TRUE(doc) << log.all();
    EXPECT_EQ(doc->spriteSheets, std::vector<std::string>{"image/shop/QZRT_XM_SCMB.plist"});
    ASSERT_EQ(doc->root.children.size(), 1u);
    const auto& sv = doc->root.children[0];
    EXPECT_EQ(sv.type, LayoutNodeType::ScrollView);
    EXPECT_EQ(sv.innerSize, (vmq::Size{600, 120}));
    EXPECT_EQ(sv.direction, vmq::LayoutScrollDirection::Horizontal);
    EXPECT_EQ(sv.scrollBarOpacity, 0);
    ASSERT_EQ(sv.children.size(), 4u);

    const auto& btn = sv.children[0];
    EXPECT_EQ(btn.type, LayoutNodeType::Button);
    EXPECT_EQ(btn.tag, 7);
    // A single number applies to both axes, so 0.45 becomes (0.45, 0.45).
    EXPECT_EQ(btn.scale, vmq::Vec2(0.45f, 0.45f));
    EXPECT_EQ(btn.normal.kind, vmq::LayoutImage::Kind::File);
    EXPECT_EQ(btn.normal.name, "image/shop/btn_zk.png");
    EXPECT_EQ(btn.pressed.kind, vmq::LayoutImage::Kind::Frame);
    // Keys left out stay recognisable as absent: the picture is empty and the anchor holds no
    // value, so neither can be mistaken for something the layout set.
    EXPECT_TRUE(btn.disabled.empty());
    EXPECT_FALSE(btn.anchor.has_value());

    const auto& spr = sv.children[1];
    EXPECT_EQ(spr.type, LayoutNodeType::Sprite);
    EXPECT_EQ(spr.anchor, vmq::Vec2(0, 1));
    EXPECT_EQ(spr.scale, vmq::Vec2(0.5f, 2));
    EXPECT_EQ(spr.rotation, 30);
    EXPECT_EQ(spr.opacity, 128);
    EXPECT_EQ(spr.color, (vmq::Color3B{10, 20, 30}));
    EXPECT_FALSE(spr.visible);
    EXPECT_EQ(spr.z, 3);

    const auto& box = sv.children[2];
    EXPECT_EQ(box.type, LayoutNodeType::Panel);
    EXPECT_TRUE(box.clip);
    EXPECT_EQ(box.backgroundOpacity, 110);
    // The colour is [0, 0, 0], so presence is what matters: a black background must differ from no
    // background at all.
    EXPECT_TRUE(box.backgroundColor.has_value());

    EXPECT_EQ(sv.children[3].font, "num/numRed.fnt");
    EXPECT_FALSE(sv.children[3].alignCenter);
}

// A refused picture path is not fatal, unlike the faults in the table further down: the node stays
// in the tree with an empty image and the log tells which one lost its picture.
TEST(LayoutParser, RefusedPicturePathIsDroppedButTheLayoutLoads) {
    const vmq::testing::LogCapture log;
    const auto doc = LayoutParser::parse(R"({"format":"vmq-csb","version":1,
        "root":{"type":"Sprite","image":{"file":"../../etc/passwd"}}})",
                                         "res/x.csb");
    ASSERT_TRUE(doc);
    EXPECT_TRUE(doc->root.image.empty());
    EXPECT_TRUE(log.contains("res/x.csb: /root/image: path '../../etc/passwd' is refused"))
        << log.all();
}

// One row of the refusal table. The name becomes part of the test name, so it must be unique and
// made of letters and digits; the message leaves out the file name, which the test puts in front.
struct BadLayout {
    const char* name;
    const char* json;
    const char* message;
};

class LayoutParserRefuses : public ::testing::TestWithParam<BadLayout> {};

// The match is by substring, so a row may give just the start of a long message, as
// TwoPictureKinds does.
TEST_P(LayoutParserRefuses, NamesTheFileAndThePath) {
    const vmq::testing::LogCapture log;
    EXPECT_FALSE(LayoutParser::parse(GetParam().json, "res/bad.csb"));
    EXPECT_TRUE(log.contains(std::string("res/bad.csb: ") + GetParam().message)) << log.all();
}

// Each row breaks one rule in an otherwise small document, so the expected path points at that
// fault. Children are counted from zero in the path: the bad position of the first child is
// reported at /root/children/0/position.
INSTANTIATE_TEST_SUITE_P(
    Table, LayoutParserRefuses,
    ::testing::Values(
        BadLayout{"NotJson", "{", "/: not valid JSON"},
        BadLayout{"WrongFormat", R"({"format":"x","version":1,"root":{}})",
                  "/format: expected \"vmq-csb\""},
        BadLayout{"NewerVersion", R"({"format":"vmq-csb","version":2,"root":{}})",
                  "/version: version 2 is not supported"},
        BadLayout{"NoRoot", R"({"format":"vmq-csb","version":1})", "/root: missing"},
        BadLayout{"UnknownType", R"({"format":"vmq-csb","version":1,"root":{"type":"Slider"}})",
                  "/root/type: unknown node type 'Slider'"},
        BadLayout{
            "BadPosition",
            R"({"format":"vmq-csb","version":1,"root":{"type":"Node","children":[{"type":"Node","position":[1]}]}})",
            "/root/children/0/position: expected [a, b] of two numbers"},
        BadLayout{"OpacityRange",
                  R"({"format":"vmq-csb","version":1,"root":{"type":"Node","opacity":300}})",
                  "/root/opacity: expected an integer from 0 to 255, found 300"},
        BadLayout{"PanelWithoutSize", R"({"format":"vmq-csb","version":1,"root":{"type":"Panel"}})",
                  "/root/size: missing (required for a Panel)"},
        BadLayout{"ButtonWithoutPicture",
                  R"({"format":"vmq-csb","version":1,"root":{"type":"Button"}})",
                  "/root/normal: missing (required picture)"},
        BadLayout{
            "TwoPictureKinds",
            R"({"format":"vmq-csb","version":1,"root":{"type":"Sprite","image":{"file":"a.png","frame":"b"}}})",
            "/root/image: expected exactly one of"},
        BadLayout{"NameNotString",
                  R"({"format":"vmq-csb","version":1,"root":{"type":"Node","name":5}})",
                  "/root/name: expected a string"}),
    [](const auto& test) { return std::string(test.param.name); });

// 100 wrapping nodes and one leaf make 101 levels, well past the limit of 64. Each "]}" closes one
// children array and its node, and the last brace closes the document, so the JSON is well formed
// and depth is the sole reason to refuse it.
TEST(LayoutParser, RefusesTreesNestedTooDeeply) {
    std::string json = R"({"format":"vmq-csb","version":1,"root":)";
    for (int i = 0; i < 100; ++i) json += R"({"type":"Node","children":[)";
    json += R"({"type":"Node"})";
    for (int i = 0; i < 100; ++i) json += "]}";
    json += "}";
    const vmq::testing::LogCapture log;
    EXPECT_FALSE(LayoutParser::parse(json, "res/deep.csb"));
    EXPECT_TRUE(log.contains("nested deeper than 64")) << log.all();
}

}  // namespace
