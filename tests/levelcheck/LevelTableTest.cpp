// The rules a level must meet to pass the checker: solved with three stars, windows a person
// can hit (150 ms in the first chapter, 60 ms after it), and 8 of 10 seeds with random rings.

#include "tools/levelcheck/LevelTable.h"

#include <gtest/gtest.h>

namespace {

LevelVerdict solved(int stage, int windowFrames, int randomRings = 0, int seedWins = -1) {
    LevelVerdict v;
    v.stage = stage;
    v.solved = true;
    v.roses = v.rosesTotal = 2;
    v.route.stage = stage;
    v.route.taps = {{100, 60}, {200, windowFrames}};
    v.route.length = 300;
    v.randomRings = randomRings;
    v.seedWins = seedWins;
    return v;
}

TEST(LevelTable, PassRules) {
    struct Case {
        const char* what;
        LevelVerdict v;
        bool pass;
    };
    LevelVerdict unsolved;
    unsolved.stage = 5;
    unsolved.note = "no three-star route within 160 decisions";
    const Case cases[] = {
        {"chapter 1 at 150 ms", solved(12, 9), true},
        {"chapter 1 at 133 ms", solved(12, 8), false},
        {"chapter 2 at 66 ms", solved(13, 4), true},
        {"chapter 2 at 50 ms", solved(13, 3), false},
        {"untimed taps only", solved(20, -1), true},
        {"random ring, 8 of 10 seeds", solved(42, 20, 1, 8), true},
        {"random ring, 7 of 10 seeds", solved(42, 20, 1, 7), false},
        {"unsolved", unsolved, false},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(passes(c.v, why), c.pass) << c.what << ": " << why;
        if (!c.pass) {
            EXPECT_FALSE(why.empty()) << c.what;
        }
    }
}

TEST(LevelTable, RowSaysWhatFailed) {
    LevelVerdict v;
    v.stage = 9;
    v.rosesTotal = 2;
    v.note = "no three-star route within 160 decisions";
    EXPECT_NE(tableRow(v).find("NOT SOLVED"), std::string::npos);
    EXPECT_NE(tableRow(solved(9, 12)).find("200 ms"), std::string::npos);
}

}  // namespace
