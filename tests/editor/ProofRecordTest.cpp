// A level's proof kept in the save for exactly its file, and the words the editor says about
// checks and sharing.

#include "editor/ProofRecord.h"
#include "editor/ProofWords.h"

#include <gtest/gtest.h>

#include "core/MemorySaveStore.h"
#include "editor/LevelDraft.h"
#include "engine/base/Log.h"

namespace {

using leveledit::ProofOutcome;
using leveledit::ProofVerdict;

// A complete proven answer that the tests copy and then spoil or change in one place. The tap
// frames rise, as the kept text demands, and the trail is filled so that a test can see it
// dropped.
ProofOutcome proven() {
    ProofOutcome p;
    p.verdict = ProofVerdict::Proven;
    p.tapFrames = {206, 269, 436};
    p.narrowestWindowFrames = 7;
    p.chance = 0.4321;
    p.difficulty = 3;
    p.trail = {{1, 2}, {3, 4}};
    return p;
}

TEST(ProofRecordTest, AProvenLevelStaysProvenForExactlyItsFile) {
    MemorySaveStore store;
    const std::string file = leveledit::LevelDraft::empty(1).file();
    // Asked before anything is recorded: a file without a kept proof gives an empty result.
    EXPECT_FALSE(leveledit::storedProof(store, file)) << "never checked";
    ASSERT_TRUE(leveledit::recordProof(store, file, proven()));
    const auto kept = leveledit::storedProof(store, file);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->verdict, ProofVerdict::Proven);
    EXPECT_EQ(kept->tapFrames, proven().tapFrames);
    EXPECT_EQ(kept->narrowestWindowFrames, 7);
    // The chance passes through text on its way to the store and back, so it is compared with a
    // tolerance.
    EXPECT_NEAR(kept->chance, 0.4321, 1e-9);
    EXPECT_EQ(kept->difficulty, 3);
    EXPECT_TRUE(kept->trail.empty()) << "the trail is not kept";
    // One character more is another level: not proven.
    EXPECT_FALSE(leveledit::storedProof(store, file + " "));
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The prefix is 8 characters long and 8 more follow it.
    EXPECT_EQ(leveledit::proofKey(file).rfind("myproof.", 0), 0u);
    EXPECT_EQ(leveledit::proofKey(file).size(), 8u + 8u);
}

TEST(ProofRecordTest, OnlyAProvenAnswerIsKept) {
    MemorySaveStore store;
    const std::string file = leveledit::LevelDraft::empty(3).file();
    for (const ProofVerdict v :
         {ProofVerdict::Running, ProofVerdict::NoRoute, ProofVerdict::Failed}) {
        // The taps, window and chance stay those of a proven level, so the verdict alone must
        // cause the refusal.
        ProofOutcome p = proven();
        p.verdict = v;
        EXPECT_FALSE(leveledit::recordProof(store, file, p)) << static_cast<int>(v);
    }
    EXPECT_FALSE(leveledit::storedProof(store, file));
    // A route without a tap (the character falls into the goal) is a route.
    ProofOutcome none = proven();
    // No taps and no proof must stay distinct: the stored answer exists and its tap list is empty.
    none.tapFrames.clear();
    ASSERT_TRUE(leveledit::recordProof(store, file, none));
    ASSERT_TRUE(leveledit::storedProof(store, file));
    EXPECT_TRUE(leveledit::storedProof(store, file)->tapFrames.empty());
}

TEST(ProofRecordTest, ADamagedKeptProofCountsAsNotProven) {
    // Swallows the warnings the damaged texts cause. The sink stays in place after the test unless
    // it is reset, hence the nullptr call once the loop is done.
    vmq::setLogSink([](vmq::LogLevel, std::string_view) {});
    // Each row damages one thing: a missing field, taps out of order or not numbers, or a value
    // outside its range. The chance is kept as a whole number, so 0.5 is refused as well as 15000,
    // and the difficulty runs from 1 to 5.
    const struct {
        const char* text;
        // A part of the error that must appear, so a row cannot pass by being refused for another
        // reason.
        const char* says;
    } cases[] = {
        {"taps=1,2;window=3;chance=5000", "expected taps="},
        {"taps=5,2;window=3;chance=5000;difficulty=2", "in order"},
        {"taps=1,x;window=3;chance=5000;difficulty=2", "in order"},
        {"taps=-1;window=3;chance=5000;difficulty=2", "in order"},
        {"taps=1;window=-3;chance=5000;difficulty=2", "window"},
        {"taps=1;window=3;chance=15000;difficulty=2", "chance"},
        {"taps=1;window=3;chance=0.5;difficulty=2", "chance"},
        {"taps=1;window=3;chance=5000;difficulty=6", "difficulty"},
        {"taps=1;window=3;chance=5000;difficulty=0", "difficulty"},
        {"taps=1;window=3 ;chance=5000;difficulty=2", "window"},
    };
    MemorySaveStore store;
    const std::string file = leveledit::LevelDraft::empty(1).file();
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(leveledit::parseProofText(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << ": " << error;
        // Plants the same text under the key that recordProof would use, so storedProof does find
        // an entry and has to turn it down after reading it.
        store.setString(leveledit::proofKey(file), c.text);
        EXPECT_FALSE(leveledit::storedProof(store, file)) << c.text;
    }
    vmq::setLogSink(nullptr);
    std::string error;
    // The undamaged text must read back, which shows that the parser does not simply refuse
    // whatever it is given.
    const auto back = leveledit::parseProofText(leveledit::proofText(proven()), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->tapFrames, proven().tapFrames);
}

TEST(ProofWordsTest, TheBoardSaysWhatTheCheckFound) {
    ProofOutcome none;
    none.verdict = ProofVerdict::NoRoute;
    // The message repeats the board's own first line, "no route found". The board must then print
    // just the part after the colon, in place of the hint about the x mark.
    ProofOutcome saidTwice = none;
    saidTwice.message = "no route found: the level has no rose";
    ProofOutcome failed;
    failed.verdict = ProofVerdict::Failed;
    failed.message = "the level has no goal";
    // One tap checks the singular word. Windows are counted in frames at 60 a second and shown as
    // rounded milliseconds: 1 frame is 16.7, shown as 17, and 7 frames are 116.7, shown as 117.
    ProofOutcome one = proven();
    one.tapFrames = {10};
    one.narrowestWindowFrames = 1;
    const struct {
        ProofOutcome outcome;
        // Shown while the verdict is still the default one, as a whole percentage: 0.424 gives
        // 42%, and 7 is held at 100%.
        float progress;
        std::vector<std::string> lines;
    } cases[] = {
        {proven(), 1, {"proven: 3 taps, narrowest window 117 ms", "difficulty 3 of 5"}},
        {one, 1, {"proven: 1 tap, narrowest window 17 ms", "difficulty 3 of 5"}},
        {none, 1, {"no route found", "x marks the furthest point"}},
        {saidTwice, 1, {"no route found", "the level has no rose"}},
        {failed, 1, {"cannot check the level", "the level has no goal"}},
        {ProofOutcome{}, 0.424f, {"checking ... 42%"}},
        {ProofOutcome{}, 7, {"checking ... 100%"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(leveledit::proofLines(c.outcome, c.progress), c.lines);
    }
}

TEST(ProofWordsTest, SharingIsRefusedWithAReasonUnlessProven) {
    ProofOutcome none;
    none.verdict = ProofVerdict::NoRoute;
    ProofOutcome failed;
    failed.verdict = ProofVerdict::Failed;
    // An empty text means that sharing is allowed.
    EXPECT_EQ(leveledit::shareRefusal(proven(), false), "");
    // The flag tells whether a check is under way: the same default outcome asks for a check when
    // it is false and says "still running" when it is true.
    EXPECT_NE(leveledit::shareRefusal(ProofOutcome{}, false).find("CHECK it first"),
              std::string::npos);
    EXPECT_NE(leveledit::shareRefusal(none, false).find("no route"), std::string::npos);
    EXPECT_NE(leveledit::shareRefusal(failed, false).find("could not be checked"),
              std::string::npos);
    EXPECT_NE(leveledit::shareRefusal(ProofOutcome{}, true).find("still running"),
              std::string::npos);
}

TEST(ProofWordsTest, ACodeIsCutIntoLinesOfTheWidth) {
    // Seven characters at width 3 make lines of 3, 3 and 1. An exact fit adds no empty last line,
    // and an empty text gives no lines.
    EXPECT_EQ(leveledit::wrapped("abcdefg", 3), (std::vector<std::string>{"abc", "def", "g"}));
    EXPECT_EQ(leveledit::wrapped("abc", 3), (std::vector<std::string>{"abc"}));
    EXPECT_TRUE(leveledit::wrapped("", 3).empty());
    // A width of 0 cuts as a width of 1 would, so the cutting still moves forward.
    EXPECT_EQ(leveledit::wrapped("ab", 0), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
