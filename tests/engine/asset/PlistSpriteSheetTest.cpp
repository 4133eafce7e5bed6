/*
 * Follows a plist sprite sheet from its XML text to the sprites made from it. The first tests call
 * the parsing functions on strings and touch no files. The SheetLoading tests write sheets and
 * pictures into a scratch directory and load them through SpriteFrameCache, then ask the cache or
 * Sprite for frames by name. FileUtils and the cache are reached through shared instances, so the
 * fixture points the resource root at its own directory before a test body runs.
 */
#include "engine/asset/PlistSpriteSheet.h"

#include <gtest/gtest.h>

#include "engine/asset/FileUtils.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/LogCapture.h"
#include "tests/engine/ScratchDir.h"

namespace {

// Wraps two fragments into a complete plist. They are pasted in unescaped, so each must already be
// a run of well-formed key and value pairs; an empty string gives an empty dict.
std::string plist(const std::string& frames, const std::string& meta) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict><key>frames</key><dict>)" +
           frames + "</dict><key>metadata</key><dict>" + meta + "</dict></dict></plist>";
}

// "ring.png" is a trimmed frame: 30x20 pixels cut from a 40x22 picture at (6, 3). Its offset is
// the distance between the two centres with y pointing up: 6 + 15 - 20 = 1 and 11 - (3 + 10) = -2.
// "turned.png" adds the rotated case. Both lie inside the 64x32 pictures that the loading tests
// write.
const std::string kFormat2Frames = R"(
  <key>ring.png</key><dict>
    <key>frame</key><string>{{2,4},{30,20}}</string>
    <key>offset</key><string>{1,-2}</string>
    <key>rotated</key><false/>
    <key>sourceColorRect</key><string>{{6,3},{30,20}}</string>
    <key>sourceSize</key><string>{40,22}</string>
  </dict>
  <key>turned.png</key><dict>
    <key>frame</key><string>{{40,0},{16,8}}</string>
    <key>offset</key><string>{0,0}</string>
    <key>rotated</key><true/>
    <key>sourceSize</key><string>{16,8}</string>
  </dict>)";

TEST(PlistSpriteSheet, ReadsFormatTwoWithOffsetsRotationAndSourceSizes) {
    auto r = vmq::parsePlistSpriteSheet(
        plist(kFormat2Frames,
              "<key>format</key><integer>2</integer><key>textureFileName</key><string>sheet.png</"
              "string>"),
        "s.plist");
    ASSERT_TRUE(r.sheet) << r.error;
    EXPECT_EQ(r.sheet->format, 2);
    EXPECT_EQ(r.sheet->textureFile, "sheet.png");
    ASSERT_EQ(r.sheet->frames.size(), 2u);
    // Frames are looked up by index, which relies on the sheet keeping the order of the document.
    const auto& ring = r.sheet->frames[0];
    EXPECT_EQ(ring.name, "ring.png");
    EXPECT_EQ(ring.rect, (vmq::Rect{2, 4, 30, 20}));
    EXPECT_EQ(ring.offset, (vmq::Vec2{1, -2}));
    // The untrimmed size comes from sourceSize, not from the 30x20 rectangle on the texture.
    EXPECT_EQ(ring.originalSize, (vmq::Size{40, 22}));
    EXPECT_FALSE(ring.rotated);
    EXPECT_TRUE(r.sheet->frames[1].rotated);
}

// Format 3 stores the same facts under other keys: textureRect for frame, spriteSourceSize for
// sourceSize and textureRotated for rotated. The results must land in the same fields, so that
// users of a frame need not know the format.
TEST(PlistSpriteSheet, ReadsFormatThreeWithAliases) {
    const std::string frames = R"(
  <key>a.png</key><dict>
    <key>aliases</key><array><string>b.png</string></array>
    <key>spriteOffset</key><string>{0,1}</string>
    <key>spriteSize</key><string>{10,12}</string>
    <key>spriteSourceSize</key><string>{14,14}</string>
    <key>textureRect</key><string>{{1,1},{10,12}}</string>
    <key>textureRotated</key><true/>
  </dict>)";
    auto r = vmq::parsePlistSpriteSheet(plist(frames, "<key>format</key><integer>3</integer>"),
                                        "s.plist");
    ASSERT_TRUE(r.sheet) << r.error;
    // at() throws on an empty list, which fails the test instead of reading out of bounds.
    const auto& f = r.sheet->frames.at(0);
    EXPECT_EQ(f.rect, (vmq::Rect{1, 1, 10, 12}));
    EXPECT_EQ(f.originalSize, (vmq::Size{14, 14}));
    EXPECT_TRUE(f.rotated);
    EXPECT_EQ(f.aliases, (std::vector<std::string>{"b.png"}));
}

// The text is a std::string because several rows build it with plist(); a plain pointer to that
// temporary would dangle by the time the test runs.
struct BadSheet {
    const char* name;
    std::string text;
    const char* mentions;
};

class MalformedSheet : public ::testing::TestWithParam<BadSheet> {};

TEST_P(MalformedSheet, IsRefusedNamingTheFileAndTheFault) {
    // The last argument is the texture size that frames are checked against. The outsideTexture
    // row starts at 60 and is 10 wide, so it ends at 70, beyond 64.
    auto r = vmq::parsePlistSpriteSheet(GetParam().text, "ui/bad.plist", {64, 64});
    EXPECT_FALSE(r.sheet);
    EXPECT_NE(r.error.find("ui/bad.plist"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(GetParam().mentions), std::string::npos) << r.error;
}

// The fragments to look for are short on purpose: they tie a row to its fault without fixing the
// whole wording. badRect supplies three numbers where a rectangle needs four.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedSheet,
    ::testing::Values(
        BadSheet{"notXml", "<plist><dict>", "XML"}, BadSheet{"notPlist", "<html/>", "<plist>"},
        BadSheet{"noFrames", "<plist><dict><key>x</key><string>1</string></dict></plist>",
                 "frames"},
        BadSheet{"badRect",
                 plist("<key>f</key><dict><key>frame</key><string>{{1,2},{3}}</string><key>offset</"
                       "key><string>{0,0}</string></dict>",
                       "<key>format</key><integer>2</integer>"),
                 "'frame'"},
        BadSheet{"missingOffset",
                 plist("<key>f</key><dict><key>frame</key><string>{{1,2},{3,4}}</string></dict>",
                       "<key>format</key><integer>2</integer>"),
                 "offset"},
        BadSheet{"outsideTexture",
                 plist("<key>f</key><dict><key>frame</key><string>{{60,60},{10,10}}</"
                       "string><key>offset</key><string>{0,0}</string></dict>",
                       "<key>format</key><integer>2</integer>"),
                 "outside"},
        BadSheet{"unknownFormat", plist("", "<key>format</key><integer>9</integer>"), "format"},
        BadSheet{"keyWithoutValue", "<plist><dict><key>frames</key></dict></plist>", "no value"}),
    [](const auto& test) { return std::string(test.param.name); });

// Braces only group the numbers, and the caller states how many it needs; a different count gives
// no result. Exponents are read, so 3e1 is 30, while "nan" is refused although the standard C
// conversions accept it.
TEST(PlistNumbers, ReadExactlyTheExpectedCount) {
    EXPECT_EQ(vmq::parsePlistNumbers("{{1,-2.5},{3e1,4}}", 4),
              (std::vector<float>{1, -2.5f, 30, 4}));
    EXPECT_FALSE(vmq::parsePlistNumbers("{1,2,3}", 2));
    EXPECT_FALSE(vmq::parsePlistNumbers("{1,x}", 2));
    EXPECT_FALSE(vmq::parsePlistNumbers("{1,nan}", 2));
}

// The member order matters: app is built from dir.path(), so dir must be declared first. It is
// also destroyed last, after the app that uses the directory.
class SheetLoading : public ::testing::Test {
  protected:
    void SetUp() override { vmq::FileUtils::instance().setResourceRoot(dir.path()); }
    coretest::ScratchDir dir;
    vmq::testing::HeadlessApp app{{dir.path()}};
};

// The sheet names its texture as plain "sheet.png", which is found next to the plist in ui/. The
// sprite measures 40x22, the size before trimming, so a layout does not shift when the packer cuts
// away empty borders.
TEST_F(SheetLoading, SpritesFromTheCacheTakeTheFramesUntrimmedSize) {
    dir.png("ui/sheet.png", 64, 32);
    dir.write("ui/sheet.plist", plist(kFormat2Frames,
                                      "<key>format</key><integer>2</integer><key>textureFileName</"
                                      "key><string>sheet.png</string>"));
    ASSERT_TRUE(vmq::SpriteFrameCache::instance().addSpriteFramesWithFile("ui/sheet.plist"));
    auto s = vmq::Sprite::createWithSpriteFrameName("ring.png");
    EXPECT_EQ(s->getContentSize(), (vmq::Size{40, 22}));
    EXPECT_EQ(s->getTexture()->width(), 64);
    auto turned = vmq::Sprite::createWithSpriteFrameName("turned.png");
    EXPECT_TRUE(turned->getSpriteFrame()->isRotated());
}

TEST_F(SheetLoading, ASheetReachedByTwoNamesIsReadOnce) {
    dir.png("ui/twice.png", 64, 32);
    const std::string sheet = plist(kFormat2Frames,
                                    "<key>format</key><integer>2</integer><key>textureFileName</"
                                    "key><string>twice.png</string>");
    dir.write("ui/twice.plist", sheet);
    // With "ui" as a search path, the bare name "twice.plist" reaches the same file as
    // "ui/twice.plist".
    vmq::FileUtils::instance().addSearchPath("ui");
    auto& cache = vmq::SpriteFrameCache::instance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("ui/twice.plist"));
    // The file changes under it: read again, the renamed frame would appear.
    std::string renamed = sheet;
    // Both names have 8 characters, and the first match is the frame's key.
    renamed.replace(renamed.find("ring.png"), 8, "gone.png");
    dir.write("ui/twice.plist", renamed);
    // One spelling goes through the search path, one has a ".." step and one a doubled slash. Each
    // must count as loaded, and adding it again must report success without reading the file.
    for (const char* name : {"twice.plist", "ui/../ui/twice.plist", "ui//twice.plist"}) {
        EXPECT_TRUE(cache.isPlistLoaded(name)) << name;
        EXPECT_TRUE(cache.addSpriteFramesWithFile(name)) << name;
    }
    EXPECT_EQ(cache.getSpriteFrame("gone.png"), nullptr);
    EXPECT_NE(cache.getSpriteFrame("ring.png"), nullptr);
}

// The line counts are cumulative: one after the missing sheet, two after the missing texture, then
// the list is cleared before the missing frame.
TEST_F(SheetLoading, MissingSheetsTexturesAndFramesLogOneLineAndGoOn) {
    vmq::testing::LogCapture log{vmq::LogLevel::Warning};
    EXPECT_FALSE(vmq::SpriteFrameCache::instance().addSpriteFramesWithFile("nope.plist"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("nope.plist"), std::string::npos);

    // Without textureFileName the texture name is derived from the sheet's own, so lonely.plist
    // looks for lonely.png, which was not written.
    dir.write("lonely.plist", plist(kFormat2Frames, "<key>format</key><integer>2</integer>"));
    EXPECT_FALSE(vmq::SpriteFrameCache::instance().addSpriteFramesWithFile("lonely.plist"));
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines.back().find("lonely.png"), std::string::npos);
    // A sheet whose texture fails must not leave its frames behind in the cache.
    EXPECT_EQ(vmq::SpriteFrameCache::instance().getSpriteFrame("ring.png"), nullptr);

    log.lines.clear();
    auto s = vmq::Sprite::createWithSpriteFrameName("ring.png");
    // An unknown frame still yields a sprite, empty and of size zero, so a caller gets an object
    // to work with and one line in the log.
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getContentSize(), (vmq::Size{0, 0}));
    EXPECT_EQ(log.lines.size(), 1u);
}

// The texture path starts from the sheet's directory a/. The first ".." returns to the resource
// root and the other two leave it, so the whole sheet is refused with a single message.
TEST_F(SheetLoading, ATextureNameClimbingOutOfTheAssetsIsRefused) {
    vmq::testing::LogCapture log{vmq::LogLevel::Warning};
    dir.write("a/s.plist", plist(kFormat2Frames,
                                 "<key>format</key><integer>2</integer><key>textureFileName</"
                                 "key><string>../../../etc/x.png</string>"));
    EXPECT_FALSE(vmq::SpriteFrameCache::instance().addSpriteFramesWithFile("a/s.plist"));
    EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace
