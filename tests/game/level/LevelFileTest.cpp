/*
 * Feeds map text to parseLevelFile() and checks what comes back: a level with its objects, a level
 * without objects, or no level at all. Well-formed maps come from fixture files, while bad ones
 * are built as strings by mapWith() and object(), so a single value can be spoiled at a time. A
 * bad object costs the level that object and a logged warning, not the whole map, which is why
 * those tests check the object list and the captured log together.
 */
#include "level/LevelFile.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <fstream>
#include <sstream>

#include "engine/testing/LogCapture.h"
#include "level/ObjectKind.h"

using namespace levelplay;

namespace {

// The path starts at the source directory, so the working directory doesn't matter. A file that
// can't be opened gives an empty string here, with no error of its own.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(VMQ_SOURCE_DIR) + "/tests/game/level/fixtures/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Reading gives no content and the second check gives false, so a map under test has to stand on
// its own text and can't draw on other files.
const vmq::TmxFileAccess kNoFiles{[](const std::string&) { return std::optional<std::string>(); },
                                  [](const std::string&) { return false; }};

// Returns the first match in file order, or null if there is none. The pointer leads into
// `f.objects`, so `f` must outlive it.
const LevelObject* firstOf(const LevelFile& f, ObjectKind kind) {
    for (const LevelObject& o : f.objects)
        if (o.type == typeNumber(kind)) return &o;
    return nullptr;
}

}  // namespace

TEST(LevelFile, PathOfALevel) {
    EXPECT_EQ(levelFilePath(7), "tmx/stage7.tmx");
    EXPECT_EQ(levelFilePath(48), "tmx/stage48.tmx");
}

TEST(LevelFile, Level45IsLoweredBy12AndLevel46IsNot) {
    const auto l45 = parseLevelFile(fixture("tmx/stage45.tmx"), "tmx/stage45.tmx", 45, kNoFiles);
    const auto l46 = parseLevelFile(fixture("tmx/stage46.tmx"), "tmx/stage46.tmx", 46, kNoFiles);
    ASSERT_TRUE(l45 && l46);
    const LevelObject* r45 = firstOf(*l45, ObjectKind::NormalRing);
    const LevelObject* r46 = firstOf(*l46, ObjectKind::NormalRing);
    ASSERT_TRUE(r45 && r46);
    // Level 46 keeps its ring at 262, while level 45 reads 262 - 12 = 250. The shift touches y
    // alone.
    EXPECT_FLOAT_EQ(r46->y, 262);
    EXPECT_FLOAT_EQ(r45->y, 250);
    EXPECT_FLOAT_EQ(r45->x, 200);
    EXPECT_FLOAT_EQ(r45->rotatetime, 4);
}

TEST(LevelFile, BusyLevelReadsEveryObjectInFileOrder) {
    const auto busy = parseLevelFile(fixture("tmx/stage7.tmx"), "tmx/stage7.tmx", 7, kNoFiles);
    ASSERT_TRUE(busy);
    ASSERT_EQ(busy->objects.size(), 29u);
    EXPECT_EQ(busy->objects.front().type, typeNumber(ObjectKind::StartWindow));
    EXPECT_EQ(busy->objects.back().type, typeNumber(ObjectKind::GoalWindow));
    EXPECT_TRUE(busy->objects[2].left);
    EXPECT_EQ(busy->objects[3].angle, 40);
}

TEST(LevelFile, MapWithoutObjectGroupHasNoObjects) {
    const char* xml =
        R"(<?xml version="1.0"?><map version="1.8" orientation="orthogonal" width="2" height="2" tilewidth="10" tileheight="10"></map>)";
    // A map without objects is still a level, with an empty list. That differs from the broken map
    // in the next test, which gives no level.
    const auto level = parseLevelFile(xml, "tmx/empty.tmx", 3, kNoFiles);
    ASSERT_TRUE(level);
    EXPECT_TRUE(level->objects.empty());
}

TEST(LevelFile, BrokenMapGivesNothing) {
    EXPECT_FALSE(parseLevelFile("<map", "tmx/broken.tmx", 3, kNoFiles));
}

namespace {

// A 1080 x 608 point map holding `objects` (the <object> elements) in its group "object".
std::string mapWith(const std::string& objects) {
    // The size comes from 20 x 54 = 1080 and 19 x 32 = 608.
    return R"(<?xml version="1.0"?><map version="1.8" orientation="orthogonal" width="20" height="19" tilewidth="54" tileheight="32"><objectgroup id="1" name="object">)" +
           objects + "</objectgroup></map>";
}

// An object with every key; `x`, `y`, `type`, `tw` as text, other keys ordinary.
std::string object(int id, const std::string& x, const std::string& y, const std::string& type,
                   const std::string& tw = "20", const std::string& scale = "0.5") {
    std::string props;
    const std::pair<const char*, std::string> keys[] = {
        {"type", type},   {"left", "0"},       {"istl", "0"}, {"angle", "0"},
        {"scale", scale}, {"rotatetime", "2"}, {"tw", tw},    {"th", "20"},
        {"mx", "0"},      {"my", "0"},         {"mt", "0"}};
    for (const auto& [k, v] : keys)
        props += fmt::format(R"(<property name="{}" value="{}"/>)", k, v);
    // Position goes into attributes and the other keys into properties. The text is inserted
    // unescaped and unchecked, which lets "nan" or "far" reach the parser.
    return fmt::format(
        R"(<object id="{}" x="{}" y="{}"><properties>{}</properties><point/></object>)", id, x, y,
        props);
}

struct BadObject {
    const char* what;
    std::string xml;  ///< object id 9, beside a good object id 1
};

}  // namespace

// An object that cannot be played is left out with one warning naming the file and its id;
// the good object beside it stays.
TEST(LevelFile, UnplayableObjectsAreLeftOutAndNamed) {
    // 1e308 fits a double but not a float, whose largest value is about 3.4e38, and 1e39 is also
    // too large. In "x property nan" the x attribute is a good 1, yet the object is dropped, so a
    // property named x counts too. Level 46 is used, so the 12-point lowering plays no part.
    const BadObject cases[] = {
        {"x nan", object(9, "nan", "100", "0")},
        {"x inf", object(9, "inf", "100", "0")},
        {"y 1e308", object(9, "100", "1e308", "0")},
        {"x 1e39", object(9, "1e39", "100", "0")},
        {"x text", object(9, "far", "100", "0")},
        {"x property nan",
         R"(<object id="9" x="1" y="1"><properties><property name="type" value="0"/><property name="x" type="float" value="nan"/></properties><point/></object>)"},
        {"type 30", object(9, "100", "100", "30")},
        {"type -1", object(9, "100", "100", "-1")},
        {"type 1e10", object(9, "100", "100", "1e10")},
        {"zone width 0", object(9, "100", "100", "27", "0")},
        {"zone width -5", object(9, "100", "100", "28", "-5")},
        {"scale 1e30", object(9, "100", "100", "0", "20", "1e30")},
        {"far right", object(9, "5000", "100", "0")},
        {"far below", object(9, "100", "-20000", "0")},
    };
    for (const BadObject& c : cases) {
        SCOPED_TRACE(c.what);
        const vmq::testing::LogCapture log;
        const auto level = parseLevelFile(mapWith(object(1, "100", "100", "0") + c.xml),
                                          "tmx/bad.tmx", 46, kNoFiles);
        ASSERT_TRUE(level);
        ASSERT_EQ(level->objects.size(), 1u);
        EXPECT_EQ(level->objects[0].id, 1);
        EXPECT_EQ(log.count("tmx/bad.tmx: object id 9: left out"), 1) << log.all();
    }
}

// A file with a hundred thousand broken objects: a handful of warnings, each with its count,
// and no more than the level's capacity read.
TEST(LevelFile, AHundredThousandObjectsGiveOneWarningPerKind) {
    std::string objects;
    // An object takes at most 51 characters, so 64 for each leaves room and the string doesn't
    // regrow while it is filled.
    objects.reserve(100000 * 64);
    for (int id = 1; id <= 100000; ++id) {
        objects += fmt::format(R"(<object id="{}" x="nan" y="5"><point/></object>)", id);
    }
    const vmq::testing::LogCapture log;
    const auto level = parseLevelFile(mapWith(objects), "tmx/huge.tmx", 46, kNoFiles);
    ASSERT_TRUE(level);
    EXPECT_TRUE(level->objects.empty());
    // The bound is fixed and small, so the log can't grow with the number of broken objects.
    EXPECT_LE(log.lines.size(), 16u);
    bool counted = false;
    for (const std::string& l : log.lines) {
        EXPECT_NE(l.find("tmx/huge.tmx"), std::string::npos) << l;
        // The first 1000 objects are read, so ids 1001 to 100000 are left over: 99000 of them.
        // Five are named, which leaves 98995 more.
        counted |= l.find("99000 objects (ids 1001, 1002, 1003, 1004, 1005 and 98995 more)") !=
                   std::string::npos;
    }
    EXPECT_TRUE(counted) << "the objects past the capacity are counted in one warning";
}
