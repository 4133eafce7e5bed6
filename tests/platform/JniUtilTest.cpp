/*
 * Covers the game's side of the bridge: how JniUtil builds the command text, which of the three
 * host methods it calls, and what it logs around each call. A fake host records what was sent and
 * gives prepared answers keyed by the exact command text. The log is compared line by line in
 * order, so an extra or missing line fails a test as well as a changed one.
 */
#include "platform/JniUtil.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "tests/kit/platform/FakeHost.h"

namespace {

using ::testing::ElementsAre;

class JniUtilTest : public ::testing::Test {
  protected:
    /// A fake host as JniUtil's transport until the test ends.
    kit::FakeHost& install() { return installed.emplace().host(); }
    // Empty until install() is called, so a test can also run with no host; the fixture's end
    // destroys the fake.
    std::optional<kit::ScopedFakeHost> installed;
};

TEST_F(JniUtilTest, WithoutAHostEveryCallTakesTheMissingPath) {
    JniUtil::setTransport(nullptr);
    vmq::testing::LogCapture log;
    JniUtil::callStaticVoidMethod("else", "share", "share");
    EXPECT_EQ(JniUtil::callStaticStringMethod("getChannel", ""), "");
    EXPECT_FALSE(JniUtil::callStaticBooleanMethod("isReview", "true"));
    // The lines say that the method does not exist. No start or finish line may appear, as nothing
    // was called.
    EXPECT_THAT(log.lines, ElementsAre("---- JniUtil ----  ||  方法不存在：execTask",
                                       "---- JniUtil ----  ||  方法不存在：execStringTask",
                                       "---- JniUtil ----  ||  方法不存在：execBooleanTask"));
}

TEST_F(JniUtilTest, AHostLackingOneMethodStillAnswersTheOthers) {
    kit::FakeHost& host = install();
    host.missing = {"execBooleanTask"};
    host.textAnswers[R"({ "func": "getChannel", "param": {} })"] = "store-a";
    // Prepared as true although the method is missing, so the false below can only come from the
    // missing path.
    host.booleanAnswers[R"({ "func": "isReview", "param": {true} })"] = true;
    EXPECT_FALSE(JniUtil::callStaticBooleanMethod("isReview", "true"));
    EXPECT_EQ(JniUtil::callStaticStringMethod("getChannel", ""), "store-a");
    ASSERT_EQ(host.sent.size(), 1u) << "the missing method is never called";
    EXPECT_EQ(host.sent[0].method, "execStringTask");
}

TEST_F(JniUtilTest, ACommandIsLoggedAroundItsCallAndAnAdAlsoLogsItsText) {
    install();
    vmq::testing::LogCapture log;
    // This param brings its own quotes and is not quoted again, while the bare share on the next
    // line gets them added.
    JniUtil::callStaticVoidMethod("ad", "showAD", "\"gameWin\"");
    JniUtil::callStaticVoidMethod("else", "share", "share");
    EXPECT_THAT(
        log.lines,
        ElementsAre(
            "---- JniUtil ----  ||  开始执行：execTask",
            R"(这是JniUtil里面的ad:{ "group": "ad", "func": "showAD", "param": {"ADConfig":"gameWin"} })",
            "---- JniUtil ----  ||  结束执行：execTask",
            "---- JniUtil ----  ||  开始执行：execTask",
            "---- JniUtil ----  ||  结束执行：execTask"));
}

TEST_F(JniUtilTest, QuestionsAreLoggedWithTheirOwnMethodNames) {
    install();
    vmq::testing::LogCapture log;
    (void)JniUtil::callStaticStringMethod("getChannel", "");
    (void)JniUtil::callStaticBooleanMethod("isReview", "true");
    // The lines mark the start and the finish of each call; unlike an ad, a question does not log
    // its text.
    EXPECT_THAT(log.lines, ElementsAre("---- JniUtil ----  ||  开始执行：execStringTask",
                                       "---- JniUtil ----  ||  结束执行：execStringTask",
                                       "---- JniUtil ----  ||  开始执行：execBooleanTask",
                                       "---- JniUtil ----  ||  结束执行：execBooleanTask"));
}

// Text that is already an object or quoted goes in as it is, while bare text is quoted: x becomes
// "x". The group picks the key, ADConfig for ad and id for the others shown here.
TEST_F(JniUtilTest, TheParamIsInsertedAsTheCallerGivesIt) {
    EXPECT_EQ(JniUtil::voidTaskText("ad", "showAD", "{\"a\":1}"),
              R"({ "group": "ad", "func": "showAD", "param": {"ADConfig":{"a":1}} })");
    EXPECT_EQ(JniUtil::voidTaskText("ad", "openAdFullScreen", "x"),
              R"({ "group": "ad", "func": "openAdFullScreen", "param": {"ADConfig":"x"} })");
    EXPECT_EQ(JniUtil::voidTaskText("other", "f", "p"),
              R"({ "group": "other", "func": "f", "param": {"id":"p"} })");
    // A question gets no key and no quotes, only braces, so the caller must pass the finished
    // inside of the param.
    EXPECT_EQ(JniUtil::questionText("f", "\"k\": 1"), R"({ "func": "f", "param": {"k": 1} })");
}

}  // namespace
