// The difficulty curve's targets and the file that keeps the measures.

#include "tools/levelcheck/DifficultyTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

/// 48 levels whose win chance at 50 ms falls steadily within each chapter (chapter 1 from
/// 100 % by 1 point a level, chapter 2 from 96 % by 2, chapter 3 from 92 % by 3, chapter 4 from
/// 88 % by 4), the last level of each the hardest, then `patch` applied (stage -> wins out of
/// 100). At 30 and 80 ms each level wins 8 points more and less.
DifficultyTable curve(const std::map<int, int>& patch = {}) {
    DifficultyTable t;
    for (int s = 1; s <= 48; ++s) {
        const int chapter = (s - 1) / 12, inChapter = (s - 1) % 12;
        DifficultyResult r;
        r.stage = s;
        r.tries = 100;
        r.wins = 100 - chapter * 4 - inChapter * (chapter + 1);
        if (auto it = patch.find(s); it != patch.end()) r.wins = it->second;
        for (const int sigma : kDifficultySigmasMs) {
            DifficultyResult at = r;
            at.sigmaMs = sigma;
            at.wins = std::clamp(r.wins + (sigma < kTargetSigmaMs   ? 8
                                           : sigma > kTargetSigmaMs ? -8
                                                                    : 0),
                                 0, 100);
            at.threeStars = at.wins / 2;
            t[s][sigma] = at;
        }
    }
    return t;
}

/// `table` with level `stage` at `sigma` winning `wins` of 100.
DifficultyTable with(DifficultyTable table, int stage, int sigma, int wins) {
    table[stage][sigma].wins = wins;
    table[stage][sigma].threeStars = wins / 2;
    return table;
}

/// Chapter 3's second to tenth levels in reverse order: the same levels, no climb.
std::map<int, int> chapter3Reversed() {
    std::map<int, int> patch;
    for (int s = 26; s <= 34; ++s) patch[s] = 92 - 3 * (35 - s);
    return patch;
}

/// Chapter 4 as hard as chapter 3, level by level.
std::map<int, int> chapter4LikeChapter3() {
    std::map<int, int> patch;
    for (int s = 37; s <= 48; ++s) patch[s] = 92 - 3 * (s - 37);
    return patch;
}

TEST(DifficultyTable, Targets) {
    struct Case {
        const char* what;
        DifficultyTable table;
        LevelKinds kinds;
        const char* miss;  // a part of the one line expected; nullptr: every target met
    };
    DifficultyTable missing = curve();
    missing.erase(17);
    DifficultyTable unjudged = curve();
    unjudged[30].erase(80);
    const LevelKinds batsIn30AndLater = {{30, {21}}, {31, {21}}, {47, {21}}};
    const Case cases[] = {
        {"the falling curve", curve(), {}, nullptr},
        {"level 2 at 94 %", curve({{2, 94}}), {}, "level 2: wins 94.0 %, under 95 %"},
        {"level 12 at 69 %", curve({{12, 69}}), {}, "level 12: wins 69.0 %, under 70 %"},
        {"level 48 at 9 %", curve({{48, 9}}), {}, "level 48: wins 9.0 %, under 10 %"},
        {"chapter 2 peaks at its 10th level", curve({{22, 60}}), {}, "the hardest level is 22"},
        {"peak at the 11th level is allowed", curve({{35, 55}, {36, 60}}), {}, nullptr},
        {"level after the peak as hard", curve({{24, 74}, {25, 74}}), {}, "level 25 (74.0 %)"},
        {"a chapter that does not climb",
         curve(chapter3Reversed()),
         {},
         "chapter 3: does not climb: rank correlation"},
        {"a chapter no harder than the one before",
         curve(chapter4LikeChapter3()),
         {},
         "chapter 4: mean 75.5 %, not 6 points under chapter 3's 75.5 %"},
        {"bats first in a level 77 % win", curve(), batsIn30AndLater,
         "level 30: wins 77.0 %, under 85 % where the bat first appears"},
        {"bats first where 89 % win", curve(), {{26, {21}}, {30, {21}}}, nullptr},
        {"a level luck decides",
         with(with(curve(), 30, 30, 79), 30, 80, 75),
         {},
         "level 30: luck decides it: wins 79.0 % at 30 ms and 75.0 % at 80 ms"},
        {"an easy level needs no skill", with(with(curve(), 2, 30, 99), 2, 80, 99), {}, nullptr},
        {"a level without its 80 ms measure", unjudged, {}, "level 30: no measure at 30 and 80 ms"},
        {"a level not measured", missing, {}, "levels 17"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> misses = difficultyMisses(c.table, c.kinds);
        if (!c.miss) {
            EXPECT_TRUE(misses.empty()) << c.what << ": " << (misses.empty() ? "" : misses[0]);
            continue;
        }
        ASSERT_EQ(misses.size(), 1u) << c.what << ": " << (misses.empty() ? "" : misses[0])
                                     << (misses.size() > 1 ? " / " + misses[1] : "");
        EXPECT_NE(misses[0].find(c.miss), std::string::npos) << c.what << ": " << misses[0];
    }
}

TEST(DifficultyTable, RankCorrelationAndChapterCurves) {
    EXPECT_DOUBLE_EQ(rankCorrelation({1, 2, 3, 4}, {9, 7, 5, 1}), -1.0);
    EXPECT_DOUBLE_EQ(rankCorrelation({1, 2, 3, 4}, {1, 5, 7, 9}), 1.0);
    EXPECT_DOUBLE_EQ(rankCorrelation({1, 2, 3}, {5, 5, 5}), 0.0);  // nothing varies
    // Ties share their mean rank: {1, 1, 0} ranks 2.5 2.5 1.
    EXPECT_NEAR(rankCorrelation({1, 2, 3}, {1, 1, 0}), -0.866, 0.001);

    const std::vector<ChapterCurve> curves = chapterCurves(curve({{35, 55}, {36, 60}}));
    ASSERT_EQ(curves.size(), 4u);
    EXPECT_NEAR(curves[0].mean, 0.945, 1e-9);
    EXPECT_DOUBLE_EQ(curves[0].rankCorrelation, -1.0);
    EXPECT_EQ(curves[0].hardest, 12);
    EXPECT_EQ(curves[2].hardest, 35);
    EXPECT_NEAR(curves[2].hardestChance, 0.55, 1e-9);
    EXPECT_LT(curves[2].rankCorrelation, -0.9);
}

TEST(DifficultyTable, AMeasureAgainAgreesWithinAFewPoints) {
    const DifficultyTable kept = curve();
    EXPECT_TRUE(remeasureMisses(kept, kept).empty());
    EXPECT_TRUE(remeasureMisses(kept, with(kept, 7, 50, 96)).empty());  // 94 % kept: 2 points
    const std::vector<std::string> misses = remeasureMisses(kept, with(kept, 7, 80, 80));
    ASSERT_EQ(misses.size(), 1u);
    EXPECT_NE(misses[0].find("level 7 at 80 ms measured again: wins 80.0 %"), std::string::npos)
        << misses[0];
    DifficultyTable fresh;
    fresh[7] = kept.at(7);
    EXPECT_TRUE(remeasureMisses({}, fresh).empty());  // nothing kept to compare with
}

TEST(DifficultyTable, TheCommittedMeasureMeetsEveryTarget) {
    // A level changed since is measured again before it lands (`levelcheck --difficulty
    // --levels N`); this keeps a measure that misses from landing.
    std::string error;
    const std::optional<DifficultyTable> kept = readDifficulty(
        std::filesystem::path(VMQ_SOURCE_DIR) / "tools/levelcheck/difficulty.csv", error);
    ASSERT_TRUE(kept) << error;
    const std::optional<LevelKinds> kinds = readLevelKinds(VMQ_SOURCE_DIR, error);
    ASSERT_TRUE(kinds) << error;
    for (const std::string& miss : difficultyMisses(*kept, *kinds)) ADD_FAILURE() << miss;
}

TEST(DifficultyTable, FileRoundTripAndBadLines) {
    const std::filesystem::path file =
        std::filesystem::path(VMQ_BINARY_DIR) / "difficulty_table_test.csv";
    std::string error;
    ASSERT_TRUE(writeDifficulty(file, curve(), error)) << error;
    const std::optional<DifficultyTable> back = readDifficulty(file, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->size(), 48u);
    EXPECT_EQ(back->at(24).at(kTargetSigmaMs).wins, 74);
    EXPECT_EQ(back->at(24).at(kTargetSigmaMs).threeStars, 37);
    EXPECT_TRUE(difficultyMisses(*back, {}).empty());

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
