#include "editor/SharedLevel.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <array>
#include <string>
#include <vector>

#include "editor/LevelCode.h"
#include "engine/testing/LogCapture.h"

namespace {

/// A level file of `objects` ("type x y" each) on a map `tilesWide` tiles of 54 points wide,
/// with `extra` inside the map element.
std::string level(const std::vector<std::array<int, 3>>& objects, int tilesWide = 20,
                  const std::string& extra = "") {
    std::string xml = fmt::format(
        R"(<map version="1.8" orientation="orthogonal" width="{}" height="19" tilewidth="54" )"
        R"(tileheight="32" infinite="0">{}<objectgroup name="object">)",
        tilesWide, extra);
    int id = 1;
    for (const auto& [type, x, y] : objects) {
        xml += fmt::format(
            R"(<object id="{}" x="{}" y="{}"><properties><property name="type" type="int" )"
            R"(value="{}"/><property name="scale" type="float" value="0.45"/></properties>)"
            R"(<point/></object>)",
            id++, x, y, type);
    }
    return xml + "</objectgroup></map>";
}

class SharedLevelTest : public ::testing::Test {
  protected:
    const vmq::testing::LogCapture quiet;  // the rejections' warnings stay out of the output
};

TEST_F(SharedLevelTest, ALevelNeedsOneStartAndOneGoalWindow) {
    const struct {
        const char* what;
        std::string xml;
        const char* says;  // nullptr: accepted
    } cases[] = {
        {"start, ring, goal", level({{25, 100, 300}, {0, 300, 300}, {22, 900, 300}}), nullptr},
        {"no start window", level({{0, 300, 300}, {22, 900, 300}}), "has 0 and 1"},
        {"no goal window", level({{25, 100, 300}}), "has 1 and 0"},
        {"two goal windows", level({{25, 100, 300}, {22, 500, 300}, {22, 900, 300}}),
         "has 1 and 2"},
        {"a start window far off the map", level({{25, 5000, 300}, {22, 900, 300}}), "has 0 and 1"},
        {"no object group",
         R"(<map orientation="orthogonal" width="20" height="19" tilewidth="54" tileheight="32"/>)",
         "no object group"},
        {"not a map", "hello", "not a level file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        const auto checked = leveledit::checkSharedLevel(c.xml, "levels/a.tmx", error);
        if (!c.says) {
            ASSERT_TRUE(checked) << error;
            EXPECT_EQ(checked->file.objects.size(), 3u);
            continue;
        }
        EXPECT_FALSE(checked);
        EXPECT_NE(error.find("levels/a.tmx: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST_F(SharedLevelTest, ChapterComesFromTheMapPropertyOrTheMapsWidth) {
    const auto chapterOf = [](int tilesWide, const std::string& extra) {
        std::string error;
        const auto checked = leveledit::checkSharedLevel(
            level({{25, 100, 300}, {22, 900, 300}}, tilesWide, extra), "x", error);
        return checked ? checked->own->chapter : -1;
    };
    const auto chapterProperty = [](const char* value) {
        return fmt::format(R"(<properties><property name="chapter" type="int" value="{}"/>)"
                           R"(</properties>)",
                           value);
    };
    EXPECT_EQ(chapterOf(20, ""), 1);
    EXPECT_EQ(chapterOf(25, ""), 3);
    EXPECT_EQ(chapterOf(30, ""), 4);
    EXPECT_EQ(chapterOf(20, chapterProperty("2")), 2);
    // A chapter that does not exist falls back to the width.
    EXPECT_EQ(chapterOf(30, chapterProperty("9")), 4);
    EXPECT_EQ(chapterOf(20, chapterProperty("0")), 1);
}

TEST_F(SharedLevelTest, ALevelFromOutsideReadsNoOtherFile) {
    // A tileset named by path is not read: the level still loads, without it.
    const std::string xml = level({{25, 100, 300}, {22, 900, 300}}, 20,
                                  R"(<tileset firstgid="1" source="../../../../etc/passwd"/>)");
    std::string error;
    const auto checked = leveledit::checkSharedLevel(xml, "level code", error);
    ASSERT_TRUE(checked) << error;
    for (const auto& t : checked->file.map.tilesets) EXPECT_TRUE(t.image.empty());
}

TEST_F(SharedLevelTest, TheSameLevelHasTheSameStarsKeyFromAFileOrACode) {
    const std::string xml = level({{25, 100, 300}, {10, 500, 300}, {22, 900, 300}});
    std::string error;
    const auto fromFile = leveledit::checkSharedLevel(xml, "levels/a.tmx", error);
    const auto fromCode = leveledit::levelFromCode(leveledit::encodeLevelCode(xml), error);
    ASSERT_TRUE(fromFile && fromCode) << error;
    EXPECT_EQ(fromFile->own->starsKey, fromCode->own->starsKey);
    EXPECT_EQ(fromCode->own->name, "level code");
    EXPECT_EQ(fromCode->own->xml, xml);
    const auto other = leveledit::checkSharedLevel(
        level({{25, 100, 300}, {10, 501, 300}, {22, 900, 300}}), "levels/a.tmx", error);
    EXPECT_NE(other->own->starsKey, fromFile->own->starsKey);
}

}  // namespace
