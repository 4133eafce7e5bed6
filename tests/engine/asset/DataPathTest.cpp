/*
 * Checks how a path written inside a data file is joined to that file's folder, and how the folder
 * is taken from a file's path. Refusal is an empty result, not an error text.
 */
#include "engine/asset/DataPath.h"

#include <gtest/gtest.h>

namespace {

struct PathCase {
    const char* base;
    const char* written;
    const char* expected;  // nullptr = refused
};

class DataPathCases : public ::testing::TestWithParam<PathCase> {};

TEST_P(DataPathCases, ResolvesOrRefuses) {
    const PathCase& c = GetParam();
    const auto got = vmq::resolveDataPath(c.base, c.written);
    if (c.expected) {
        ASSERT_TRUE(got.has_value()) << c.base << " + " << c.written;
        EXPECT_EQ(*got, c.expected);
    } else {
        // The streamed *got is evaluated only when the check fails, which is when a value exists.
        EXPECT_FALSE(got.has_value()) << c.base << " + " << c.written << " gave " << *got;
    }
}

// A ".." may use up folders of a relative base but not climb above it, and an absolute base allows
// no climbing at all. Absolute paths, drive letters, backslash roots and paths that end up empty
// are refused too.
INSTANTIATE_TEST_SUITE_P(
    Table, DataPathCases,
    ::testing::Values(PathCase{"tmx/", "tiles.tsx", "tmx/tiles.tsx"},
                      PathCase{"tmx/", "../image/tiles.png", "image/tiles.png"},
                      PathCase{"tmx/", "./a/./b.png", "tmx/a/b.png"},
                      PathCase{"", "x.png", "x.png"}, PathCase{"tmx/", "../../etc/passwd", nullptr},
                      PathCase{"", "../x.png", nullptr}, PathCase{"tmx/", "/etc/passwd", nullptr},
                      PathCase{"tmx/", "\\windows\\x", nullptr},
                      PathCase{"tmx/", "C:/x.png", nullptr}, PathCase{"tmx/", "", nullptr},
                      PathCase{"", "a/..", nullptr},
                      PathCase{"/srv/res/tmx/", "t.png", "/srv/res/tmx/t.png"},
                      PathCase{"/srv/res/tmx/", "../t.png", nullptr}));

TEST(DataPath, FolderOfKeepsTheTrailingSlash) {
    // The kept slash lets the result serve directly as a base for resolveDataPath().
    EXPECT_EQ(vmq::folderOf("tmx/stage1.tmx"), "tmx/");
    EXPECT_EQ(vmq::folderOf("stage1.tmx"), "");
    EXPECT_EQ(vmq::folderOf("res/exportjson/rose/meiguigx.ExportJson"), "res/exportjson/rose/");
}

}  // namespace
