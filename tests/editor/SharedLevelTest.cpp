/*
 * Checks what a level must hold before it is accepted from a file or a pasted code.
 * checkSharedLevel turns the map text into the parsed file and the level's own record (chapter,
 * name, text, stars key), or gives an empty result with an error that starts with the name it was
 * handed. levelFromCode is compared with it, to show that both routes give one level the same key.
 * The maps are built by sharedLevelText from a list of objects, so a case differs from its
 * neighbour in little more than the object or property under test.
 */
#include "editor/SharedLevel.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "editor/LevelCode.h"
#include "engine/testing/LogCapture.h"
#include "tests/kit/editor/SharedLevelText.h"

namespace {

using enum levelplay::ObjectKind;
using kit::sharedLevelText;

class SharedLevelTest : public ::testing::Test {
  protected:
    const vmq::testing::LogCapture quiet;  // the rejections' warnings stay out of the output
};

TEST_F(SharedLevelTest, ALevelNeedsOneStartAndOneGoalWindow) {
    // The error counts start windows first and goal windows second: "has 1 and 2" is one start and
    // two goals. A window far off the map is not counted, so the start at x 5000 gives "has 0 and
    // 1".
    const struct {
        const char* what;
        std::string xml;
        const char* says;  // nullptr: accepted
    } cases[] = {
        {"start, ring, goal",
         sharedLevelText({{StartWindow, 100, 300}, {NormalRing, 300, 300}, {GoalWindow, 900, 300}}),
         nullptr},
        {"no start window", sharedLevelText({{NormalRing, 300, 300}, {GoalWindow, 900, 300}}),
         "has 0 and 1"},
        {"no goal window", sharedLevelText({{StartWindow, 100, 300}}), "has 1 and 0"},
        {"two goal windows",
         sharedLevelText({{StartWindow, 100, 300}, {GoalWindow, 500, 300}, {GoalWindow, 900, 300}}),
         "has 1 and 2"},
        {"a start window far off the map",
         sharedLevelText({{StartWindow, 5000, 300}, {GoalWindow, 900, 300}}), "has 0 and 1"},
        {"no object group",
         R"(<map orientation="orthogonal" width="20" height="19" tilewidth="54" tileheight="32"/>)",
         "no object group"},
        {"not a map", "hello", "not a level file"},
    };
    for (const auto& c : cases) {
        // Adds the row's label to a failure message, since the rows share the same checks.
        SCOPED_TRACE(c.what);
        std::string error;
        const auto checked = leveledit::checkSharedLevel(c.xml, "levels/a.tmx", error);
        if (!c.says) {
            ASSERT_TRUE(checked) << error;
            // The accepted level keeps its start, ring and goal.
            EXPECT_EQ(checked->file.objects.size(), 3u);
            continue;
        }
        EXPECT_FALSE(checked);
        EXPECT_NE(error.find("levels/a.tmx: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST_F(SharedLevelTest, ChapterComesFromTheMapPropertyOrTheMapsWidth) {
    // Gives -1 for a refused level, which no expected chapter equals, so a refusal shows up as a
    // failed comparison and not as a crash.
    const auto chapterOf = [](int tilesWide, const std::string& extra) {
        std::string error;
        const auto checked = leveledit::checkSharedLevel(
            sharedLevelText({{StartWindow, 100, 300}, {GoalWindow, 900, 300}}, tilesWide, extra),
            "x", error);
        return checked ? checked->own->chapter : -1;
    };
    const auto chapterProperty = [](const char* value) {
        return fmt::format(R"(<properties><property name="chapter" type="int" value="{}"/>)"
                           R"(</properties>)",
                           value);
    };
    // With no property the width in tiles decides: 20 gives chapter 1, 25 gives 3 and 30 gives 4.
    EXPECT_EQ(chapterOf(20, ""), 1);
    EXPECT_EQ(chapterOf(25, ""), 3);
    EXPECT_EQ(chapterOf(30, ""), 4);
    // The property wins over the width, which would give 1 here.
    EXPECT_EQ(chapterOf(20, chapterProperty("2")), 2);
    // A chapter that does not exist falls back to the width.
    EXPECT_EQ(chapterOf(30, chapterProperty("9")), 4);
    // Chapter 0 does not exist either, so width 20 decides and gives 1.
    EXPECT_EQ(chapterOf(20, chapterProperty("0")), 1);
}

TEST_F(SharedLevelTest, ALevelFromOutsideReadsNoOtherFile) {
    // A tileset named by path is not read: the level still loads, without it.
    const std::string xml =
        sharedLevelText({{StartWindow, 100, 300}, {GoalWindow, 900, 300}}, 20,
                        R"(<tileset firstgid="1" source="../../../../etc/passwd"/>)");
    std::string error;
    const auto checked = leveledit::checkSharedLevel(xml, "level code", error);
    ASSERT_TRUE(checked) << error;
    // Holds both when the tileset is dropped and when it is kept without a picture.
    for (const auto& t : checked->file.map.tilesets) EXPECT_TRUE(t.image.empty());
}

TEST_F(SharedLevelTest, TheSameLevelHasTheSameStarsKeyFromAFileOrACode) {
    const std::string xml =
        sharedLevelText({{StartWindow, 100, 300}, {Rose, 500, 300}, {GoalWindow, 900, 300}});
    std::string error;
    const auto fromFile = leveledit::checkSharedLevel(xml, "levels/a.tmx", error);
    const auto fromCode = leveledit::levelFromCode(leveledit::encodeLevelCode(xml), error);
    // Both must exist before their keys are read, and `error` then holds the reason if one was
    // refused.
    ASSERT_TRUE(fromFile && fromCode) << error;
    EXPECT_EQ(fromFile->own->starsKey, fromCode->own->starsKey);
    EXPECT_EQ(fromCode->own->name, "level code");
    // The text comes back from the code byte for byte, which a key that depends on the content
    // relies on.
    EXPECT_EQ(fromCode->own->xml, xml);
    // The rose is moved by a single unit, from 500 to 501, under the same file name, so the
    // changed key can only come from the content.
    const auto other = leveledit::checkSharedLevel(
        sharedLevelText({{StartWindow, 100, 300}, {Rose, 501, 300}, {GoalWindow, 900, 300}}),
        "levels/a.tmx", error);
    EXPECT_NE(other->own->starsKey, fromFile->own->starsKey);
}

}  // namespace
