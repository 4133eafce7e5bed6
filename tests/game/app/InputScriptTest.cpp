/*
 * Checks the text format that InputScript turns into timed input events. Accepted scripts are
 * parsed from literals and compared event by event; rejected ones come from a table that pairs a
 * faulty line with part of the message it must cause. Further tests cover the expansion of
 * gestures into touches, quoted text, the limits, and the handing out of events as time passes.
 * Parsing reports failure through a false result and an error string filled by the call.
 */
#include "app/InputScript.h"

#include <gtest/gtest.h>

namespace {

// Five lines give three events: the comment line and the blank line yield none. The second tap
// also has leading spaces, a tab between fields and a carriage return before the newline, none of
// which may upset its numbers.
TEST(InputScript, ReadsTapsKeysAndComments) {
    std::string error;
    const auto script = InputScript::parse(
        "# opening\n"
        "0.5 tap 270 40   # first jump\n"
        "\n"
        "  1.25\ttap 10.5 300\r\n"
        "3 key back\n",
        "run.txt", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->events().size(), 3u);
    EXPECT_DOUBLE_EQ(script->events()[0].at, 0.5);
    EXPECT_EQ(script->events()[0].kind, ScriptEvent::Kind::Tap);
    EXPECT_FLOAT_EQ(script->events()[1].x, 10.5f);
    EXPECT_FLOAT_EQ(script->events()[1].y, 300.0f);
    EXPECT_EQ(script->events()[2].kind, ScriptEvent::Kind::Back);
    EXPECT_DOUBLE_EQ(script->lastTime(), 3.0);
}

// One row of the table: a script whose second line is faulty, and a fragment that its error
// message must contain.
struct BadLine {
    const char* text;
    const char* expected;
};

class InputScriptErrors : public ::testing::TestWithParam<BadLine> {};

// The first line of each script is valid, so finding "s.txt:2:" proves that the parser counts
// lines from one and blames the faulty one, not the start of the file.
TEST_P(InputScriptErrors, NameTheFileLineAndWhatWasExpected) {
    std::string error;
    EXPECT_FALSE(InputScript::parse(GetParam().text, "s.txt", error));
    EXPECT_NE(error.find("s.txt:2:"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

// Near misses sit beside plain nonsense. The nan rows matter because comparisons with nan are
// false, so a simple range test can let it through. 1e39 fits a double but overflows a float, and
// 1e308 is a finite time far past the limit. A new rule in the parser needs a row here whose first
// line stays valid.
INSTANTIATE_TEST_SUITE_P(
    Table, InputScriptErrors,
    ::testing::Values(BadLine{"0 tap 1 1\nsoon tap 1 2\n", "time in seconds"},
                      BadLine{"0 tap 1 1\n-1 tap 1 2\n", "time in seconds"},
                      BadLine{"2 tap 1 1\n1 tap 1 2\n", "non-decreasing"},
                      BadLine{"0 tap 1 1\n1 tap 1\n", "<x> <y>"},
                      BadLine{"0 tap 1 1\n1 tap 1 2 3\n", "<x> <y>"},
                      BadLine{"0 tap 1 1\n1 tap x 2\n", "<x> <y>"},
                      BadLine{"0 tap 1 1\n1 key home\n", "key back"},
                      BadLine{"0 tap 1 1\n1 swipe 1 2\n", "'type' or 'wait'"},
                      BadLine{"0 tap 1 1\n1 wait\n", "wait check"},
                      BadLine{"0 tap 1 1\n1 wait 5\n", "wait check"},
                      BadLine{"0 tap 1 1\n1 wait check 0\n", "above 0, at most 3600"},
                      BadLine{"0 tap 1 1\n1 wait check 3601\n", "above 0, at most 3600"},
                      BadLine{"0 tap 1 1\n1 wait check 5 6\n", "wait check"},
                      BadLine{"0 tap 1 1\n1 type\n", "type \"TEXT\""},
                      BadLine{"0 tap 1 1\n1 type abc\n", "type \"TEXT\""},
                      BadLine{"0 tap 1 1\n1 type \"\"\n", "1 to 262144"},
                      BadLine{"0 tap 1 1\n1 type \"ab\n", "type \"TEXT\""},
                      BadLine{"0 tap 1 1\n1 type \"a\" \"b\"\n", "no '\"' inside"},
                      BadLine{"0 tap 1 1\n1 type \"a\" 5\n", "type \"TEXT\""},
                      BadLine{"2 tap 1 1\n1 type \"a\"\n", "non-decreasing"},
                      BadLine{"0 tap 1 1\nsoon type \"a\"\n", "time in seconds"},
                      BadLine{"0 tap 1 1\n1 drag 1 2 3\n", "drag <x1> <y1> <x2> <y2>"},
                      BadLine{"0 tap 1 1\n1 drag 1 2 3 4 0\n", "duration above 0"},
                      BadLine{"0 tap 1 1\n1 drag 1 2 3 4 61\n", "at most 60"},
                      BadLine{"0 tap 1 1\n1 drag 1 2 3 4 0.5 9\n", "drag <x1>"},
                      BadLine{"0 tap 1 1\n1 drag 1 2 3e6 4\n", "within 100000"},
                      BadLine{"0 tap 1 1\n1 hold 1\n", "hold <x> <y>"},
                      BadLine{"0 tap 1 1\n1 hold 1 2 nan\n", "duration above 0"},
                      BadLine{"0 tap 1 1\n1 pinch 1 2 0\n", "between 0.05 and 20"},
                      BadLine{"0 tap 1 1\n1 pinch 1 2 inf\n", "pinch <x> <y> <scale>"},
                      BadLine{"0 tap 1 1\n1 wheel sideways\n", "wheel <up|down>"},
                      BadLine{"0 tap 1 1\n1 wheel up 1.5\n", "wheel <up|down>"},
                      BadLine{"0 tap 1 1\n1 wheel up 101\n", "wheel <up|down>"},
                      BadLine{"0 tap 1 1\nnan tap 1 2\n", "time in seconds"},
                      BadLine{"0 tap 1 1\ninf tap 1 2\n", "time in seconds"},
                      BadLine{"0 tap 1 1\n1e308 tap 1 2\n", "from 0 to 86400"},
                      BadLine{"0 tap 1 1\n99999999999999999999999 key back\n", "from 0 to 86400"},
                      BadLine{"0 tap 1 1\n86400.5 tap 1 2\n", "from 0 to 86400"},
                      BadLine{"0 tap 1 1\n1 tap nan 2\n", "<x> <y>"},
                      BadLine{"0 tap 1 1\n1 tap 1 -inf\n", "<x> <y>"},
                      BadLine{"0 tap 1 1\n1 tap 1e39 2\n", "within 100000"},
                      BadLine{"0 tap 1 1\n1 tap 5 -100001\n", "within 100000"}));

// A drag, hold or pinch becomes touches one frame apart; its later steps fall in time order
// among the lines after it.
TEST(InputScript, GesturesBecomeTouchesInTimeOrder) {
    using vmq::TouchPhase;
    std::string error;
    const auto script = InputScript::parse(
        "1 drag 0 0 30 60 0.05\n"  // three frames
        "1.02 key left\n"
        "2 hold 5 5 0.1\n"
        "3 pinch 100 100 2 0.0167\n"
        "4 wheel down 2\n",
        "g.txt", error);
    ASSERT_TRUE(script) << error;
    const auto& e = script->events();
    // By line of the script: the drag gives a start and three steps, the key one event, the hold a
    // start and six frames (0.1 s at 60 a second), the pinch two fingers at start and end of a
    // single frame, and the wheel one key press per notch. That makes 18.
    ASSERT_EQ(e.size(), 4u + 1 + 7 + 4 + 2);
    EXPECT_EQ(e[0].phase, TouchPhase::Began);
    // One of three steps along the way from (0, 0) to (30, 60), hence (10, 20).
    EXPECT_FLOAT_EQ(e[1].x, 10);
    EXPECT_FLOAT_EQ(e[1].y, 20);
    EXPECT_EQ(e[1].phase, TouchPhase::Moved);
    // The drag's steps fall near 1.017, 1.033 and 1.05 s, so the key takes index 2 and pushes the
    // last two touches to 3 and 4.
    EXPECT_EQ(e[2].kind, ScriptEvent::Kind::Key) << "the key at 1.02 comes between the steps";
    EXPECT_EQ(e[2].key, vmq::KeyCode::Left);
    EXPECT_EQ(e[4].phase, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(e[4].x, 30);
    EXPECT_DOUBLE_EQ(e[4].at, 1.05);
    // The hold stays where it began until it ends.
    EXPECT_EQ(e[5].phase, TouchPhase::Began);
    EXPECT_EQ(e[11].phase, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(e[11].x, 5);
    // A pinch: two fingers, ids 0 and 1, 40 points apart, ending twice as far apart.
    EXPECT_EQ(e[12].id, 0);
    EXPECT_EQ(e[13].id, 1);
    // Events 14 and 15 are the two fingers at the end: 40 points apart times the scale of 2 gives
    // 80.
    EXPECT_FLOAT_EQ(e[15].x - e[14].x, 80);
    EXPECT_EQ(e[15].phase, TouchPhase::Ended);
    EXPECT_EQ(e[16].key, vmq::KeyCode::PageDown);
    EXPECT_EQ(e[17].key, vmq::KeyCode::PageDown);
}

TEST(InputScript, TypedTextKeepsEverythingBetweenItsQuotes) {
    std::string error;
    const auto script = InputScript::parse(
        "1 type \"1AbC-_09\"\n"
        "2 type \"https://example.org/index.html#level=1Ab\"  # a link, '#' and all\n"
        "3 type \" spaced  out \"\n"
        "4 key backspace\n",
        "typed.txt", error);
    ASSERT_TRUE(script) << error;
    const auto& e = script->events();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].kind, ScriptEvent::Kind::Text);
    EXPECT_EQ(e[0].text, "1AbC-_09");
    // A '#' inside the quotes belongs to the text, while the one after the closing quote starts a
    // comment.
    EXPECT_EQ(e[1].text, "https://example.org/index.html#level=1Ab");
    EXPECT_DOUBLE_EQ(e[1].at, 2.0);
    EXPECT_EQ(e[2].text, " spaced  out ");
    EXPECT_EQ(e[3].kind, ScriptEvent::Kind::Key);
    EXPECT_EQ(e[3].key, vmq::KeyCode::Backspace);
    const auto waits = InputScript::parse("1 wait check\n2 wait check 30.5\n", "w.txt", error);
    ASSERT_TRUE(waits) << error;
    EXPECT_EQ(waits->events()[0].kind, ScriptEvent::Kind::WaitCheck);
    // Without a number the wait takes the default length; the second line gives its own.
    EXPECT_DOUBLE_EQ(waits->events()[0].wait, InputScript::kDefaultWait);
    EXPECT_DOUBLE_EQ(waits->events()[1].wait, 30.5);
    // The longest text a line may type.
    const std::string longest = "1 type \"" + std::string(InputScript::kMaxTypedText, 'a') + "\"\n";
    EXPECT_TRUE(InputScript::parse(longest, "long.txt", error)) << error;
    // One character over the limit must fail, which with the case above pins the limit as
    // inclusive.
    const std::string over =
        "1 type \"" + std::string(InputScript::kMaxTypedText + 1, 'a') + "\"\n";
    EXPECT_FALSE(InputScript::parse(over, "long.txt", error));
}

// The largest coordinates, both signs, and the last permitted second are accepted. The error table
// holds the values just beyond: -100001 and 86400.5.
TEST(InputScript, TakesTheEdgesOfItsLimits) {
    std::string error;
    const auto script =
        InputScript::parse("0 tap -100000 100000\n86400 key back\n", "edges.txt", error);
    ASSERT_TRUE(script) << error;
    EXPECT_DOUBLE_EQ(script->lastTime(), InputScript::kMaxSeconds);
}

// Taking events uses them up, so the script here is not const and the calls depend on their order.
TEST(InputScript, HandsOutDueEventsOnceInOrder) {
    std::string error;
    auto script = InputScript::parse("0.1 tap 1 1\n0.1 key back\n0.5 tap 2 2\n", "s", error);
    ASSERT_TRUE(script);
    EXPECT_TRUE(script->takeDue(0.05).empty());
    // An event is due at exactly its own time, and two lines may share a time: both at 0.1 come
    // out together.
    EXPECT_EQ(script->takeDue(0.1).size(), 2u);
    EXPECT_TRUE(script->takeDue(0.2).empty());
    // The tap at 0.5 is still waiting. A late call at 10 then delivers it instead of skipping it,
    // and only after that is the script finished.
    EXPECT_FALSE(script->finished());
    EXPECT_EQ(script->takeDue(10).size(), 1u);
    EXPECT_TRUE(script->finished());
}

TEST(InputScript, MissingFileIsNamed) {
    std::string error;
    EXPECT_FALSE(InputScript::load("/nonexistent/run.txt", error));
    // The path must appear in the message, so that a mistyped script name can be recognised from
    // the error alone.
    EXPECT_NE(error.find("/nonexistent/run.txt"), std::string::npos);
}

}  // namespace
