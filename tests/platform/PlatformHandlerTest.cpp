/*
 * Checks the request texts that PlatformHandler and JniUtil hand to the host, and how the host's
 * answers become return values, ad frequencies and defaults. A fake host records each request with
 * its method in sent and answers from textAnswers, which is keyed by the whole request text. The
 * handler comes from getInstance() and is not built per test, so the fixture puts its two
 * frequencies back before each one. Two tests need no host answers: one parses numbers only, the
 * other reads the save store.
 */
#include "platform/PlatformHandler.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "engine/testing/LogCapture.h"
#include "platform/JniUtil.h"
#include "tests/engine/ScratchDir.h"
#include "tests/kit/platform/FakeHost.h"

namespace {

class PlatformHandlerTest : public ::testing::Test {
  protected:
    // Tests here call initLoseAdHz(), which writes these fields on the shared handler. Without the
    // reset a later test would start from an earlier one's values, and the check that an empty
    // answer keeps 1 would depend on test order.
    void SetUp() override {
        handler->loseAdFrequency = 3;
        handler->pauseAdFrequency = 1;
    }

    // Must stay above sent, which binds to host->sent: members are initialised in the order they
    // are declared.
    kit::ScopedFakeHost host;
    std::vector<kit::SentText>& sent = host->sent;
    PlatformHandler* handler = PlatformHandler::getInstance();
};

struct Expected {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture; whatever they need
    // comes through the handler argument.
    void (*call)(PlatformHandler&);
    const char* method;
    const char* text;
};

// The host parses these texts; every character counts.
TEST_F(PlatformHandlerTest, EveryRequestSendsItsExactText) {
    // Compared as raw text and not parsed, because the spaces, the unquoted open_share and the
    // spelling getOnlneData are all part of what is expected. Commands go out through execTask,
    // questions through the method that fits the type of their answer.
    const Expected cases[] = {
        {"share", [](PlatformHandler& h) { h.share(); }, "execTask",
         R"({ "group": "else", "func": "share", "param": {"id":"share"} })"},
        {"ad at game over", [](PlatformHandler& h) { h.showInterstitialAd("gameOver"); },
         "execTask", R"({ "group": "ad", "func": "showAD", "param": {"ADConfig":"gameOver"} })"},
        {"ad at pause", [](PlatformHandler& h) { h.showInterstitialAd("gamePause"); }, "execTask",
         R"({ "group": "ad", "func": "showAD", "param": {"ADConfig":"gamePause"} })"},
        {"ad at win", [](PlatformHandler& h) { h.showInterstitialAd("gameWin"); }, "execTask",
         R"({ "group": "ad", "func": "showAD", "param": {"ADConfig":"gameWin"} })"},
        {"more games", [](PlatformHandler& h) { h.showMoreGame(); }, "execTask",
         R"({ "group": "else", "func": "showMoreGame", "param": {"id":"showMoreGame"} })"},
        {"notice", [](PlatformHandler& h) { h.showNotive(); }, "execTask",
         R"({ "group": "else", "func": "showNotive", "param": {"id":"showNotive"} })"},
        {"exit", [](PlatformHandler& h) { h.exitGame(); }, "execTask",
         R"({ "group": "else", "func": "exitGame", "param": {"id":"exitGame"} })"},
        {"comment", [](PlatformHandler& h) { h.directComment(); }, "execTask",
         R"({ "group": "else", "func": "feedback", "param": {"id":"feedback"} })"},
        {"review", [](PlatformHandler& h) { (void)h.getReviewStatus(); }, "execBooleanTask",
         R"({ "func": "isReview", "param": {true} })"},
        {"online", [](PlatformHandler& h) { (void)h.getOnlineData("open_share"); },
         "execStringTask", R"({ "func": "getOnlneData", "param": {"key": open_share} })"},
        {"channel", [](PlatformHandler& h) { (void)h.getChannel(); }, "execStringTask",
         R"({ "func": "getChannel", "param": {} })"},
    };
    for (const Expected& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case so that the size check and sent[0] speak of this call alone.
        sent.clear();
        c.call(*handler);
        // Fatal on purpose: with nothing sent, the next line would index an empty vector.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].method, c.method);
        EXPECT_EQ(sent[0].text, c.text);
    }
}

// These go straight through JniUtil. For a question the second argument is pasted between the
// braces of param as it stands, so the caller supplies the quotes; for a command the value is
// quoted by the bridge, and the group "ad" puts it under the key ADConfig.
TEST_F(PlatformHandlerTest, TheTitleScreensOwnQuestionsAndTheFullScreenAdForm) {
    (void)JniUtil::callStaticBooleanMethod("isOpen", "\"key\":\"announcement\"");
    (void)JniUtil::callStaticBooleanMethod("isOpen", "\"key\":\"gameMore\"");
    JniUtil::callStaticVoidMethod("ad", "openAdFullScreen", "splash");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].text, R"({ "func": "isOpen", "param": {"key":"announcement"} })");
    EXPECT_EQ(sent[1].text, R"({ "func": "isOpen", "param": {"key":"gameMore"} })");
    EXPECT_EQ(sent[2].text,
              R"({ "group": "ad", "func": "openAdFullScreen", "param": {"ADConfig":"splash"} })");
}

TEST_F(PlatformHandlerTest, OnlineDataTreatsNullAndNoAnswerAsEmpty) {
    // Has to match the sent text character for character, or the scripted answers below would
    // never be found.
    const std::string question = R"({ "func": "getOnlneData", "param": {"key": open_share} })";
    // No entry exists yet for this question; the next step scripts an explicit nullopt, and both
    // must read as empty.
    EXPECT_EQ(handler->getOnlineData("open_share"), "");
    host->textAnswers[question] = std::nullopt;
    EXPECT_EQ(handler->getOnlineData("open_share"), "");
    // The four-letter text null is a real answer, different from nullopt, yet it reads as empty
    // too.
    host->textAnswers[question] = "null";
    EXPECT_EQ(handler->getOnlineData("open_share"), "");
    host->textAnswers[question] = "";
    EXPECT_EQ(handler->getOnlineData("open_share"), "");
    host->textAnswers[question] = "true";
    EXPECT_EQ(handler->getOnlineData("open_share"), "true");
}

// The key over_ad feeds loseAdFrequency, so 3 becomes 5; pause_ad feeds pauseAdFrequency, which
// stays at the 1 from SetUp. The log reports the value in force afterwards, so the kept 1 is
// logged as well.
TEST_F(PlatformHandlerTest, LaunchReadsTheAdFrequencies) {
    vmq::testing::LogCapture log;
    host->textAnswers[R"({ "func": "getOnlneData", "param": {"key": over_ad} })"] = "5";
    host->textAnswers[R"({ "func": "getOnlneData", "param": {"key": pause_ad} })"] = "";
    handler->initLoseAdHz();
    EXPECT_EQ(handler->loseAdFrequency, 5);
    EXPECT_EQ(handler->pauseAdFrequency, 1) << "an empty answer keeps the initial value";
    EXPECT_EQ(log.count("设置关卡失败_广告频率：5"), 1);
    EXPECT_EQ(log.count("设置关卡暂停_广告频率：1"), 1);
}

// Unlike an empty answer, a non-empty one without digits does replace the old value: 3 becomes 0,
// the same result leadingInteger gives for "x5".
TEST_F(PlatformHandlerTest, AnAnswerWithoutANumberSetsZero) {
    host->textAnswers[R"({ "func": "getOnlneData", "param": {"key": over_ad} })"] = "often";
    handler->initLoseAdHz();
    EXPECT_EQ(handler->loseAdFrequency, 0);
}

TEST(PlatformHandlerNumbers, LeadingIntegerReadsLikeTheHostWrites) {
    // Leading blanks and one sign are accepted and reading stops at the first character that is
    // not a digit, so "7ads" gives 7 and "3.9" gives 3. Values beyond int stop at its limits
    // instead of wrapping. The lowest int is written as a subtraction because 2147483648 itself
    // does not fit an int.
    const std::pair<const char*, int> cases[] = {
        {"5", 5},
        {" 12 ", 12},
        {"7ads", 7},
        {"-3", -3},
        {"+4", 4},
        {"", 0},
        {"x5", 0},
        {"3.9", 3},
        {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
    };
    for (const auto& [text, want] : cases) {
        EXPECT_EQ(PlatformHandler::leadingInteger(text), want) << '"' << text << '"';
    }
}

// A toast or a web address comes from outside the bridge; quoting it must not let it change the
// command the host reads.
TEST_F(PlatformHandlerTest, ToastAndUrlArriveAsEscapedJsonStrings) {
    // Unescaped, this text would close param early and add its own func and x beside it. It also
    // carries a backslash, a newline, a tab and characters of two and four UTF-8 bytes.
    const std::string hostile =
        "done\"}, \"func\": \"exitGame\", \"x\": {\"a\":\"\\\n\t\u00e9\U0001F600";
    handler->showToast(hostile);
    handler->openUrl("https://example.org/?q=\"a\"&b=\\");
    ASSERT_EQ(sent.size(), 2u);

    const nlohmann::json toast = nlohmann::json::parse(sent[0].text);
    EXPECT_EQ(toast["group"], "else");
    EXPECT_EQ(toast["func"], "showToast");
    EXPECT_EQ(toast["param"]["message"], hostile);
    // Just group, func and param: nothing in the message has become a key of its own.
    EXPECT_EQ(toast.size(), 3u);

    const nlohmann::json url = nlohmann::json::parse(sent[1].text);
    EXPECT_EQ(url["func"], "openUrl");
    EXPECT_EQ(url["param"]["url"], "https://example.org/?q=\"a\"&b=\\");
}

// The host's readers look for "group" first; the text keeps the order it was declared in.
TEST_F(PlatformHandlerTest, ToastAndUrlKeepTheirKeyOrder) {
    // Compared as text because parsing would hide the order: nlohmann::json sorts its keys by
    // default, which would put func before group.
    handler->showToast("Saved \"5\" roses");
    handler->openUrl("https://example.org/a?b=1");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].method, "execTask");
    EXPECT_EQ(sent[0].text,
              R"({"group":"else","func":"showToast","param":{"message":"Saved \"5\" roses"}})");
    EXPECT_EQ(sent[1].text,
              R"({"group":"else","func":"openUrl","param":{"url":"https://example.org/a?b=1"}})");
}

TEST_F(PlatformHandlerTest, TextThatIsNotUtf8IsReplacedNotThrownOn) {
    // The bytes ff and fe occur nowhere in valid UTF-8, and nlohmann's dump throws on them by
    // default. Each becomes one U+FFFD, hence two in the expected message.
    handler->showToast(std::string("bad \xff\xfe bytes"));
    ASSERT_EQ(sent.size(), 1u);
    const nlohmann::json toast = nlohmann::json::parse(sent[0].text);
    EXPECT_EQ(toast["param"]["message"], "bad \ufffd\ufffd bytes");
}

TEST_F(PlatformHandlerTest, DeadCountComesFromTheSaveStore) {
    auto& store = vmq::KeyValueStore::instance();
    const coretest::ScratchDir dir;
    ASSERT_TRUE(store.open(dir.file("store.sqlite3")));
    // Nothing is stored under dieCount in the new file yet, and a missing key counts as zero
    // deaths.
    EXPECT_EQ(handler->getDeadCount(), 0);
    store.setIntegerForKey("dieCount", 4);
    EXPECT_EQ(handler->getDeadCount(), 4);
    // The store object outlives this test, so it is closed while the scratch directory still
    // exists.
    store.close();
}

}  // namespace
