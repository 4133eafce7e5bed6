/*
 * Parses short scripts given as strings and checks the timed events they yield, the error text for
 * bad lines, and how events are handed out as time passes. A failed parse returns nothing and
 * fills the error string, in which the name passed to parse() appears. takeDue() changes the
 * script, so the order of the calls matters.
 */
#include "app/InputScript.h"

#include <gtest/gtest.h>

namespace {

TEST(InputScript, ReadsTapsKeysAndComments) {
    std::string error;
    // Comments, an empty line, leading spaces, a tab and a carriage return are all accepted: five
    // lines give three events.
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

struct BadLine {
    const char* text;
    const char* expected;
};

class InputScriptErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputScriptErrors, NameTheFileLineAndWhatWasExpected) {
    std::string error;
    EXPECT_FALSE(InputScript::parse(GetParam().text, "s.txt", error));
    EXPECT_NE(error.find("s.txt:2:"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

// Times that are negative or not finite get the message about the format, while finite ones above
// 86400 get the one about the range. 1e39 is too large for a float, yet it must be reported as out
// of range and not as a malformed number.
INSTANTIATE_TEST_SUITE_P(
    Table, InputScriptErrors,
    ::testing::Values(BadLine{"0 tap 1 1\nsoon tap 1 2\n", "time in seconds"},
                      BadLine{"0 tap 1 1\n-1 tap 1 2\n", "time in seconds"},
                      BadLine{"2 tap 1 1\n1 tap 1 2\n", "non-decreasing"},
                      BadLine{"0 tap 1 1\n1 tap 1\n", "<x> <y>"},
                      BadLine{"0 tap 1 1\n1 tap 1 2 3\n", "<x> <y>"},
                      BadLine{"0 tap 1 1\n1 tap x 2\n", "<x> <y>"},
                      BadLine{"0 tap 1 1\n1 key home\n", "key back"},
                      BadLine{"0 tap 1 1\n1 swipe 1 2\n", "'tap' or 'key'"},
                      BadLine{"0 tap 1 1\nnan tap 1 2\n", "time in seconds"},
                      BadLine{"0 tap 1 1\ninf tap 1 2\n", "time in seconds"},
                      BadLine{"0 tap 1 1\n1e308 tap 1 2\n", "from 0 to 86400"},
                      BadLine{"0 tap 1 1\n99999999999999999999999 key back\n", "from 0 to 86400"},
                      BadLine{"0 tap 1 1\n86400.5 tap 1 2\n", "from 0 to 86400"},
                      BadLine{"0 tap 1 1\n1 tap nan 2\n", "<x> <y>"},
                      BadLine{"0 tap 1 1\n1 tap 1 -inf\n", "<x> <y>"},
                      BadLine{"0 tap 1 1\n1 tap 1e39 2\n", "within 100000"},
                      BadLine{"0 tap 1 1\n1 tap 5 -100001\n", "within 100000"}));

TEST(InputScript, TakesTheEdgesOfItsLimits) {
    std::string error;
    // Both ends of each range are included: coordinates of exactly 100000 either way and a time of
    // exactly 86400.
    const auto script =
        InputScript::parse("0 tap -100000 100000\n86400 key back\n", "edges.txt", error);
    ASSERT_TRUE(script) << error;
    EXPECT_DOUBLE_EQ(script->lastTime(), InputScript::kMaxSeconds);
}

TEST(InputScript, HandsOutDueEventsOnceInOrder) {
    std::string error;
    auto script = InputScript::parse("0.1 tap 1 1\n0.1 key back\n0.5 tap 2 2\n", "s", error);
    ASSERT_TRUE(script);
    EXPECT_TRUE(script->takeDue(0.05).empty());
    // An event is due at its own time, not only after it, and two events with the same time come
    // out together.
    EXPECT_EQ(script->takeDue(0.1).size(), 2u);
    EXPECT_TRUE(script->takeDue(0.2).empty());
    EXPECT_FALSE(script->finished());
    // A large jump in time still hands out what came due on the way.
    EXPECT_EQ(script->takeDue(10).size(), 1u);
    EXPECT_TRUE(script->finished());
}

TEST(InputScript, MissingFileIsNamed) {
    std::string error;
    EXPECT_FALSE(InputScript::load("/nonexistent/run.txt", error));
    EXPECT_NE(error.find("/nonexistent/run.txt"), std::string::npos);
}

}  // namespace
