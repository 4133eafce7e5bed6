/*
 * Drives a folder of numbered level files through saving, listing and loading, and checks that
 * pasted level codes are vetted before they reach it. The fixture gives a test its own temp folder
 * and leaves the levels folder inside it uncreated, so a test can also see what happens when there
 * is none. Files planted with write() skip the shelf's own checks, which is how broken, foreign
 * and oversized files get in. Refusals come back as an empty result plus a text in `error`.
 */
#include "editor/LevelShelf.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "editor/LevelCode.h"
#include "editor/MyLevelsFlow.h"
#include "engine/testing/LogCapture.h"
#include "tests/kit/editor/SharedLevelText.h"

namespace fs = std::filesystem;

namespace {

/// A playable level (start and goal windows) with a rose at x `roseX`, so levels differ.
std::string levelText(int roseX) {
    using enum levelplay::ObjectKind;
    return kit::sharedLevelText(
        {{StartWindow, 100, 300}, {Rose, roseX, 300}, {GoalWindow, 900, 300}});
}

class LevelShelfTest : public ::testing::Test {
  protected:
    const vmq::testing::LogCapture quiet;  // the warnings stay out of the output
    // The test's name and the process id make the folder unique among tests running at once. It is
    // cleared but not created, because some tests need the levels folder to be missing at the
    // start.
    LevelShelfTest() {
        folder = fs::temp_directory_path() /
                 fmt::format("vmq-shelf-{}-{}",
                             ::testing::UnitTest::GetInstance()->current_test_info()->name(),
                             static_cast<long>(::getpid()));
        fs::remove_all(folder);
    }
    ~LevelShelfTest() override { fs::remove_all(folder); }
    // The stream is a temporary, so the file is flushed and closed by the end of the statement and
    // can be read straight away.
    void write(const std::string& name, const std::string& text) {
        fs::create_directories(folder / "levels");
        std::ofstream(folder / "levels" / name) << text;
    }
    [[nodiscard]] fs::path levels() const { return folder / "levels"; }

    fs::path folder;
};

TEST(LevelShelfNames, OnlyTheShelfsOwnPlainNames) {
    for (const char* good : {"level-1.tmx", "level-42.tmx", "level-999999.tmx"}) {
        EXPECT_TRUE(leveledit::LevelShelf::isShelfName(good)) << good;
    }
    // A number has one to six digits and no leading zero, so one number cannot have two spellings:
    // level-01 is refused and so is the seven-digit 1234567.
    for (const char* bad : {"", "level-.tmx", "level-01.tmx", "level-1234567.tmx", "level-1.xml",
                            "../level-1.tmx", "level-1.tmx/..", "/etc/level-1.tmx", "level-1a.tmx",
                            "Level-1.tmx", "level-1.tmx.partial"}) {
        EXPECT_FALSE(leveledit::LevelShelf::isShelfName(bad)) << bad;
    }
    EXPECT_EQ(leveledit::LevelShelf::besideSave("/data/store.sqlite3"), fs::path("/data/levels"));
}

TEST_F(LevelShelfTest, SavesNewLevelsUnderFreshNamesAndListsThemInNumberOrder) {
    const leveledit::LevelShelf shelf(levels());
    EXPECT_TRUE(shelf.list().empty()) << "no folder is an empty shelf";
    std::string error;
    // An empty name asks the shelf to pick one.
    EXPECT_EQ(shelf.save(levelText(300), {}, error), "level-1.tmx") << error;
    write("level-9.tmx", levelText(400));
    // The new number follows the highest one present: with 1 and 9 on the shelf it is 10, and the
    // gap at 2 is not filled.
    EXPECT_EQ(shelf.save(levelText(500), {}, error), "level-10.tmx") << error;
    write("notes.txt", "not a level of the shelf");
    write("level-2.tmx", "<broken");

    const auto entries = shelf.list();
    // Four entries: notes.txt is left out, while the broken level-2 stays in with a null level and
    // its error. Sorting by text would put level-10 before level-2.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].file, "level-1.tmx");
    EXPECT_EQ(entries[1].file, "level-2.tmx");
    EXPECT_EQ(entries[2].file, "level-9.tmx");
    EXPECT_EQ(entries[3].file, "level-10.tmx");
    EXPECT_EQ(entries[1].level, nullptr);
    EXPECT_NE(entries[1].error.find("levels/level-2.tmx"), std::string::npos) << entries[1].error;
    ASSERT_NE(entries[3].level, nullptr);
    EXPECT_EQ(entries[3].level->xml, levelText(500));
    EXPECT_EQ(entries[3].level->name, "levels/level-10.tmx");

    // Saving under a name replaces the file whole, and leaves no partial file behind.
    EXPECT_EQ(shelf.save(levelText(600), "level-1.tmx", error), "level-1.tmx") << error;
    EXPECT_EQ(shelf.load("level-1.tmx", error)->level->xml, levelText(600));
    for (const auto& f : fs::directory_iterator(levels())) {
        EXPECT_EQ(f.path().extension().string().find("partial"), std::string::npos);
    }
}

TEST_F(LevelShelfTest, RefusesOtherNamesAndOversizedFiles) {
    const leveledit::LevelShelf shelf(levels());
    std::string error;
    // Seen from the levels folder, this name would land in `folder` itself, which is where the
    // next line looks.
    EXPECT_FALSE(shelf.save(levelText(300), "../store.sqlite3", error));
    EXPECT_FALSE(fs::exists(folder / "store.sqlite3"));
    EXPECT_FALSE(shelf.load("../level-1.tmx", error));
    EXPECT_NE(error.find("not the name"), std::string::npos) << error;
    // One byte over the limit. Blanks are no level either, so the "at most" text shows that the
    // size was the reason.
    write("level-3.tmx", std::string(leveledit::LevelShelf::kMaxFileSize + 1, ' '));
    EXPECT_FALSE(shelf.load("level-3.tmx", error));
    EXPECT_NE(error.find("at most"), std::string::npos) << error;
    EXPECT_FALSE(shelf.load("level-4.tmx", error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

TEST_F(LevelShelfTest, ABadCodeWritesNothing) {
    std::string error;
    EXPECT_FALSE(leveledit::openCode(levels(), "1AAAA", error));
    EXPECT_FALSE(error.empty());
    // A good code whose level is no playable level (no goal window) is refused too.
    EXPECT_FALSE(leveledit::openCode(
        levels(),
        leveledit::encodeLevelCode(
            R"(<map orientation="orthogonal" width="20" height="19" tilewidth="54" )"
            R"(tileheight="32"><objectgroup name="object"/></map>)"),
        error));
    EXPECT_NE(error.find("goal window"), std::string::npos) << error;
    // Even the folder is not made, so the checks come before the first write.
    EXPECT_FALSE(fs::exists(levels()));
}

}  // namespace
