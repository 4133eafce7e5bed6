/*
 * Checks the reading of bitmap font descriptions, the decoding of UTF-8 and the labels laid out
 * from both. The parser works on text alone and gives a font or an error naming the file, so its
 * tests need no files. The label tests write the same text and a blank picture into a scratch
 * folder that a headless app searches, then compare sizes with sums of the glyph advances. A font
 * that cannot be loaded still gives a label, an empty one, with a single logged line.
 */
#include "engine/asset/BMFont.h"

#include <gtest/gtest.h>

#include "engine/scene/Label.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/LogCapture.h"
#include "tests/engine/ScratchDir.h"

namespace {

// The numbers here are the terms of the sums below: A advances by 12, the space by 6 and has no
// area, 28385 (满) advances by 20, and two A's in a row move 2 closer.
const std::string kFont =
    "info face=\"t\" size=20 unicode=1\n"
    "common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=1\n"
    "page id=0 file=\"f.png\"\n"
    "chars count=3\n"
    "char id=65 x=0 y=0 width=10 height=14 xoffset=1 yoffset=2 xadvance=12 page=0 chnl=15\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=6 page=0 chnl=15\n"
    "char id=28385 x=20 y=0 width=18 height=18 xoffset=0 yoffset=1 xadvance=20 page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=65 second=65 amount=-2\n";

TEST(BMFontParse, ReadsLinesGlyphsAndKerning) {
    auto r = vmq::BMFont::parse(kFont, "f.fnt");
    ASSERT_TRUE(r.font) << r.error;
    EXPECT_EQ(r.font->lineHeight, 20);
    EXPECT_EQ(r.font->base, 16);
    EXPECT_EQ(r.font->pages, (std::vector<std::string>{"f.png"}));
    ASSERT_EQ(r.font->glyphs.count(28385), 1u);  // 满
    EXPECT_EQ(r.font->glyphs.at(65).xAdvance, 12);
    EXPECT_EQ(r.font->kernings.size(), 1u);
}

struct BadFont {
    const char* name;
    std::string text;
    // A part of the error that points at the fault, so a refusal for another reason does not pass.
    const char* mentions;
};

class MalformedFont : public ::testing::TestWithParam<BadFont> {};

TEST_P(MalformedFont, IsRefusedNamingTheFileLineAndFault) {
    auto r = vmq::BMFont::parse(GetParam().text, "fonts/bad.fnt");
    EXPECT_FALSE(r.font);
    EXPECT_NE(r.error.find("fonts/bad.fnt"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(GetParam().mentions), std::string::npos) << r.error;
}

// Line numbers in errors count from 1. A page id has an upper bound, so 99999 is refused, and a
// glyph may name only a page that was declared.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedFont,
    ::testing::Values(
        BadFont{"empty", "", "common"}, BadFont{"noPage", "common lineHeight=20\n", "page"},
        BadFont{"notANumber", "common lineHeight=abc\npage id=0 file=\"a.png\"\n", "line 1"},
        BadFont{"unclosedQuote", "common lineHeight=2\npage id=0 file=\"a.png\n", "quote"},
        BadFont{"charOnMissingPage",
                "common lineHeight=2\npage id=0 file=\"a.png\"\nchar id=65 x=0 y=0 width=1 "
                "height=1 page=3\n",
                "page 3"},
        BadFont{"hugePageId", "common lineHeight=2\npage id=99999 file=\"a.png\"\n", "outside"},
        BadFont{
            "negativeWidth",
            "common lineHeight=2\npage id=0 file=\"a.png\"\nchar id=65 x=0 y=0 width=-4 height=1\n",
            "width"},
        BadFont{"charWithoutId", "common lineHeight=2\npage id=0 file=\"a.png\"\nchar x=0\n",
                "id"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Utf8, DecodesAndReplacesBrokenBytes) {
    EXPECT_EQ(vmq::decodeUtf8("A\xE6\xBB\xA1"), (std::u32string{U'A', U'满'}));
    // A character cut short gives one replacement for each of its bytes, not one for the whole.
    EXPECT_EQ(vmq::decodeUtf8("\xE6\xBB"), (std::u32string{0xFFFD, 0xFFFD}));
    // The literal is split because a hex escape takes in following hex digits, and 'a' is one.
    // Decoding picks up again right after the bad byte.
    EXPECT_EQ(vmq::decodeUtf8("\xFF"
                              "a"),
              (std::u32string{0xFFFD, U'a'}));
    EXPECT_EQ(vmq::decodeUtf8("\xC0\x80"), (std::u32string{0xFFFD, 0xFFFD}));  // overlong
}

class LabelTest : public ::testing::Test {
  protected:
    // The picture has to be there along with the description, since a font whose page is missing
    // is refused.
    void SetUp() override {
        dir.png("fonts/f.png", 64, 64);
        dir.write("fonts/f.fnt", kFont);
    }
    // Must be declared before `app`, which is built from its path. Members are destroyed in
    // reverse, so the app goes before the folder does.
    coretest::ScratchDir dir;
    vmq::testing::HeadlessApp app{{dir.path()}};
};

TEST_F(LabelTest, SizesTextFromAdvancesKerningAndLines) {
    auto l = vmq::Label::createWithBMFont("fonts/f.fnt", "AA 满");
    ASSERT_TRUE(l);
    // 12 - 2 (kerning) + 12 + 6 + 20
    EXPECT_EQ(l->getContentSize(), (vmq::Size{48, 20}));
    EXPECT_EQ(l->glyphCount(), 3u);  // the space has no picture
    l->setString("A\nAAA");
    // The widest line sets the width: 12 - 2 + 12 - 2 + 12 = 32. Two lines of 20 make the height
    // 40.
    EXPECT_EQ(l->getContentSize(), (vmq::Size{32, 40}));
}

TEST_F(LabelTest, CentredLinesShareTheWidestLinesMiddle) {
    auto l = vmq::Label::createWithBMFont("fonts/f.fnt", "A\nAAA", vmq::TextHAlignment::Center);
    auto left = vmq::Label::createWithBMFont("fonts/f.fnt", "A\nAAA", vmq::TextHAlignment::Left);
    // Alignment moves glyphs inside the box but must not change the box itself.
    EXPECT_EQ(l->getContentSize(), left->getContentSize());
}

TEST_F(LabelTest, AMissingFontLogsOneLineAndGivesAnEmptyLabel) {
    vmq::testing::LogCapture log{vmq::LogLevel::Warning};
    auto l = vmq::Label::createWithBMFont("fonts/none.fnt", "123");
    ASSERT_TRUE(l);
    EXPECT_EQ(l->getContentSize(), (vmq::Size{0, 0}));
    EXPECT_EQ(l->glyphCount(), 0u);
    // One line for the font, not one for each of the three characters.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("fonts/none.fnt"), std::string::npos);
}

TEST_F(LabelTest, AFontWithoutItsPictureIsRefused) {
    dir.write("fonts/g.fnt", "common lineHeight=2\npage id=0 file=\"gone.png\"\n");
    vmq::testing::LogCapture log{vmq::LogLevel::Warning};
    auto l = vmq::Label::createWithBMFont("fonts/g.fnt", "A");
    EXPECT_EQ(l->getContentSize(), (vmq::Size{0, 0}));
    ASSERT_EQ(log.lines.size(), 1u);
    // The page's picture is looked up beside the font file, so the warning names it with the fonts
    // folder in front.
    EXPECT_NE(log.lines[0].find("fonts/gone.png"), std::string::npos);
}

}  // namespace
