#include "level/LevelFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace levelplay;

namespace {

std::string fixture(const std::string& name) {
    std::ifstream in(std::string(VMQ_SOURCE_DIR) + "/tests/game/level/fixtures/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

const vmq::TmxFileAccess kNoFiles{[](const std::string&) { return std::optional<std::string>(); },
                                  [](const std::string&) { return false; }};

const LevelObject* firstOfType(const LevelFile& f, int type) {
    for (const LevelObject& o : f.objects)
        if (o.type == type) return &o;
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
    const LevelObject* r45 = firstOfType(*l45, 0);
    const LevelObject* r46 = firstOfType(*l46, 0);
    ASSERT_TRUE(r45 && r46);
    EXPECT_FLOAT_EQ(r46->y, 262);
    EXPECT_FLOAT_EQ(r45->y, 250);
    EXPECT_FLOAT_EQ(r45->x, 200);
    EXPECT_FLOAT_EQ(r45->rotatetime, 4);
}

TEST(LevelFile, BusyLevelReadsEveryObjectInFileOrder) {
    const auto busy = parseLevelFile(fixture("tmx/stage7.tmx"), "tmx/stage7.tmx", 7, kNoFiles);
    ASSERT_TRUE(busy);
    ASSERT_EQ(busy->objects.size(), 29u);
    EXPECT_EQ(busy->objects.front().type, 25);
    EXPECT_EQ(busy->objects.back().type, 22);
    EXPECT_TRUE(busy->objects[2].left);
    EXPECT_EQ(busy->objects[3].angle, 40);
}

TEST(LevelFile, MapWithoutObjectGroupHasNoObjects) {
    const char* xml =
        R"(<?xml version="1.0"?><map version="1.8" orientation="orthogonal" width="2" height="2" tilewidth="10" tileheight="10"></map>)";
    const auto level = parseLevelFile(xml, "tmx/empty.tmx", 3, kNoFiles);
    ASSERT_TRUE(level);
    EXPECT_TRUE(level->objects.empty());
}

TEST(LevelFile, BrokenMapGivesNothing) {
    EXPECT_FALSE(parseLevelFile("<map", "tmx/broken.tmx", 3, kNoFiles));
}
