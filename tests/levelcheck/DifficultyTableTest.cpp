// The difficulty curve's targets and the file that keeps the measures.

#include "tools/levelcheck/DifficultyTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

/// 48 levels whose win chance at 50 ms falls within each chapter (to 78 % in the first, to 56 %
/// in the others), the last level of each the hardest, then `patch` applied (stage -> wins out
/// of 100).
DifficultyTable curve(const std::map<int, int>& patch = {}) {
    DifficultyTable t;
    for (int s = 1; s <= 48; ++s) {
        const int inChapter = (s - 1) % 12;
        DifficultyResult r;
        r.stage = s;
        r.sigmaMs = kTargetSigmaMs;
        r.tries = 100;
        r.wins = 100 - inChapter * (s <= 12 ? 2 : 4);
        if (auto it = patch.find(s); it != patch.end()) r.wins = it->second;
        r.threeStars = r.wins / 2;
        t[s][kTargetSigmaMs] = r;
    }
    return t;
}

TEST(DifficultyTable, Targets) {
    struct Case {
        const char* what;
        DifficultyTable table;
        const char* miss;  // a part of the one line expected; nullptr: every target met
    };
    DifficultyTable missing = curve();
    missing.erase(17);
    const Case cases[] = {
        {"the falling curve", curve(), nullptr},
        {"level 2 at 94 %", curve({{2, 94}}), "level 2: wins 94.0 %, under 95 %"},
        {"level 12 at 69 %", curve({{12, 69}}), "level 12: wins 69.0 %, under 70 %"},
        {"level 36 at 9 %", curve({{36, 9}}), "level 36: wins 9.0 %, under 10 %"},
        {"chapter 2 peaks at its 10th level", curve({{22, 40}}), "the hardest level is 22"},
        {"peak at the 11th level is allowed", curve({{35, 40}, {36, 60}}), nullptr},
        {"level after the peak as hard", curve({{24, 57}, {25, 57}}), "level 25 (57.0 %)"},
        {"a level not measured", missing, "levels 17"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> misses = difficultyMisses(c.table);
        if (!c.miss) {
            EXPECT_TRUE(misses.empty()) << c.what << ": " << (misses.empty() ? "" : misses[0]);
            continue;
        }
        ASSERT_EQ(misses.size(), 1u) << c.what;
        EXPECT_NE(misses[0].find(c.miss), std::string::npos) << c.what << ": " << misses[0];
    }
}

TEST(DifficultyTable, TheCommittedMeasureMeetsEveryTarget) {
    // A level changed since is measured again before it lands (`levelcheck --difficulty
    // --levels N`); this keeps a measure that misses from landing.
    std::string error;
    const std::optional<DifficultyTable> kept = readDifficulty(
        std::filesystem::path(VMQ_SOURCE_DIR) / "tools/levelcheck/difficulty.csv", error);
    ASSERT_TRUE(kept) << error;
    for (const std::string& miss : difficultyMisses(*kept)) ADD_FAILURE() << miss;
}

TEST(DifficultyTable, FileRoundTripAndBadLines) {
    const std::filesystem::path file =
        std::filesystem::path(VMQ_BINARY_DIR) / "difficulty_table_test.csv";
    std::string error;
    ASSERT_TRUE(writeDifficulty(file, curve(), error)) << error;
    const std::optional<DifficultyTable> back = readDifficulty(file, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->size(), 48u);
    EXPECT_EQ(back->at(24).at(kTargetSigmaMs).wins, 56);
    EXPECT_EQ(back->at(24).at(kTargetSigmaMs).threeStars, 28);
    EXPECT_TRUE(difficultyMisses(*back).empty());

    const char* bad[] = {
        "stage,sigma,tries\n1,50,500,400,450\n",                      // header
        "stage,sigma_ms,tries,three_stars,wins\n1,50,500,460,450\n",  // three stars > wins
        "stage,sigma_ms,tries,three_stars,wins\n49,50,500,1,1\n",     // no such level
        "stage,sigma_ms,tries,three_stars,wins\n1,50,500,1\n",        // a field short
    };
    for (const char* text : bad) {
        std::ofstream(file, std::ios::trunc) << text;
        error.clear();
        EXPECT_FALSE(readDifficulty(file, error)) << text;
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    }
    std::filesystem::remove(file);
    EXPECT_FALSE(readDifficulty(file, error));
}

}  // namespace
