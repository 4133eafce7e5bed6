/*
 * Runs the desktop host through PlatformHandler and JniUtil against a scratch folder. A test
 * writes online.json there if it needs one, calls start() to install the host, then asks the
 * handler questions or sends it commands. Answers, the exit counter and captured log lines show
 * what the host did. The transport and the handler are shared by the whole process, so tests undo
 * what they change in them.
 */
#include "platform/DesktopHost.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/testing/LogCapture.h"
#include "platform/JniUtil.h"
#include "platform/PlatformHandler.h"
#include "platform/ToastView.h"
#include "tests/engine/ScratchDir.h"
#include "tests/kit/platform/EmptyToastQueue.h"

namespace {

namespace fs = std::filesystem;

class DesktopHostTest : public ::testing::Test {
  protected:
    // The exit callback captures the fixture, so the host has to go while the fixture still
    // exists.
    void TearDown() override { JniUtil::setTransport(nullptr); }
    // The temporary stream closes at the end of the statement, so the text is fully on disk before
    // a host can read it.
    void writeOnline(const std::string& json) { std::ofstream(dir / "online.json") << json; }
    void start() {
        JniUtil::useDesktopHost(dir, [this] { ++exits; });
    }

    const kit::EmptyToastQueue toasts;  // the desktop host shows them in a shared queue
    const coretest::ScratchDir scratch;
    // Taken from scratch, which must therefore stay declared above it: members are initialised in
    // order of declaration.
    const fs::path dir = scratch.dir();
    int exits = 0;
    PlatformHandler& handler = *PlatformHandler::getInstance();
};

TEST_F(DesktopHostTest, WithoutOnlineParametersEveryScreenGetsTheQuietAnswers) {
    start();
    EXPECT_EQ(handler.getOnlineData("open_share"), "");
    EXPECT_EQ(handler.getChannel(), "");
    EXPECT_FALSE(handler.getReviewStatus());
    // The param is the inside of the braces, not a whole object: it is sent as
    // {"key":"announcement"}.
    EXPECT_FALSE(JniUtil::callStaticBooleanMethod("isOpen", "\"key\":\"announcement\""));
}

TEST_F(DesktopHostTest, OnlineJsonSwitchesSharingOnAndSetsTheAdFrequencies) {
    writeOnline(R"({"open_share": "true", "over_ad": 5, "pause_ad": "2", "gameMore": true,
                    "announcement": false, "nothing": null})");
    start();
    EXPECT_EQ(handler.getOnlineData("open_share"), "true");
    EXPECT_EQ(handler.getOnlineData("nothing"), "") << "null is no answer";
    EXPECT_EQ(handler.getOnlineData("absent"), "");
    // Copies over_ad and pause_ad into the two fields checked next; one is a JSON number and the
    // other a string, and both must arrive as integers.
    handler.initLoseAdHz();
    EXPECT_EQ(handler.loseAdFrequency, 5);
    EXPECT_EQ(handler.pauseAdFrequency, 2);
    EXPECT_TRUE(JniUtil::callStaticBooleanMethod("isOpen", "\"key\":\"gameMore\""));
    EXPECT_FALSE(JniUtil::callStaticBooleanMethod("isOpen", "\"key\":\"announcement\""));
    // The handler is a single instance that outlives the test, so the 5 and 2 read from this file
    // would otherwise carry over into later tests.
    handler.loseAdFrequency = 3;
    handler.pauseAdFrequency = 1;
}

TEST_F(DesktopHostTest, ABrokenOnlineJsonIsNamedAndIgnored) {
    writeOnline(R"({"open_share": "true",)");
    vmq::testing::LogCapture log;
    start();
    EXPECT_EQ(handler.getOnlineData("open_share"), "");
    // Asked a second time on purpose: the one warning counted below must cover both questions, not
    // come once for each.
    EXPECT_EQ(handler.getOnlineData("open_share"), "");
    EXPECT_EQ(log.count("online.json"), 1) << "one warning, naming the file";
}

// Whatever stands where online.json should be, the host answers with the defaults after one
// warning naming the file; nothing throws out to the level start that asked.
TEST_F(DesktopHostTest, AnUnreadableOnlineJsonGivesOneWarningAndTheDefaults) {
    struct Case {
        const char* what;
        // A plain function pointer, so the makers capture nothing and get the path as an argument.
        // It returns void, which ASSERT_EQ inside a maker requires.
        void (*make)(const fs::path& file);
    };
    // The cases fail at different stages: some cannot be opened as a file, some do not parse, and
    // some parse but are not an object of parameters. The pipe has no writer, so an ordinary
    // blocking open for reading would hang the test rather than fail it.
    const Case cases[] = {
        {"a folder", [](const fs::path& file) { fs::create_directories(file / "inside"); }},
        {"a dangling link",
         [](const fs::path& file) { fs::create_symlink(file.string() + ".gone", file); }},
        {"a link loop", [](const fs::path& file) { fs::create_symlink(file, file); }},
        {"an array", [](const fs::path& file) { std::ofstream(file) << "[1, 2]"; }},
        {"broken bytes", [](const fs::path& file) { std::ofstream(file) << "\xff\xfe{"; }},
        {"empty", [](const fs::path& file) { std::ofstream{file}; }},
        // Written out by recursion, this used to overflow the stack at every start.
        {"80 000 nested arrays under a key",
         [](const fs::path& file) {
             // The brackets balance, so the text is well-formed JSON and only its depth is the
             // problem.
             std::ofstream(file) << R"({"open_share": )" << std::string(80000, '[')
                                 << std::string(80000, ']') << "}";
         }},
        {"a pipe", [](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }},
        {"larger than parameters may be",
         [](const fs::path& file) {
             // resize_file needs an existing file, so an empty one is made first and then
             // stretched to one byte over the limit.
             std::ofstream{file}.close();
             fs::resize_file(file, DesktopHost::kMaxOnlineBytes + 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the last case left; a link or pipe still standing there would make the next
        // maker fail or write through it.
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.make(dir / "online.json");
        // Opened before the host starts, so the warning is counted whether it comes at the start
        // or at the first question.
        vmq::testing::LogCapture log;
        start();
        // A value the host never gives here: if the call throws, the text stays "unset" and the
        // next check fails too.
        std::string answer = "unset";
        EXPECT_NO_THROW(answer = handler.getOnlineData("open_share"));
        EXPECT_EQ(answer, "");
        EXPECT_FALSE(JniUtil::callStaticBooleanMethod("isOpen", "\"key\":\"gameMore\""));
        EXPECT_EQ(log.count("online.json"), 1) << "one warning, naming the file";
        JniUtil::setTransport(nullptr);
    }
}

TEST_F(DesktopHostTest, ExitGameEndsTheGameThroughTheAppsCallback) {
    start();
    handler.exitGame();
    EXPECT_EQ(exits, 1);
    // Another command to the same host must not run the exit callback again.
    handler.share();
    EXPECT_EQ(exits, 1);
}

// With a window open the host asks first: the back key's request only shows the question, and
// the game ends only when the prompt takes the way out it is given.
TEST_F(DesktopHostTest, ExitGameAsksThroughThePromptWhenOneIsSet) {
    std::function<void()> endGame;
    int asked = 0;
    JniUtil::useDesktopHost(
        dir, [this] { ++exits; },
        [&](std::function<void()> end) {
            ++asked;
            // Only stored, so the test can check that nothing has ended before the player agrees.
            endGame = std::move(end);
        });
    handler.exitGame();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(exits, 0);
    ASSERT_TRUE(endGame);
    endGame();
    EXPECT_EQ(exits, 1);
}

TEST_F(DesktopHostTest, AdsSharingNoticesAndMoreGamesLogOneLineEach) {
    start();
    using Call = void (*)(PlatformHandler&);
    const Call calls[] = {
        [](PlatformHandler& h) { h.showInterstitialAd("gameOver"); },
        [](PlatformHandler& h) { h.share(); },
        [](PlatformHandler& h) { h.showNotive(); },
        [](PlatformHandler& h) { h.showMoreGame(); },
        [](PlatformHandler& h) { h.directComment(); },
        [](PlatformHandler& h) { h.showToast("hi"); },
        [](PlatformHandler& h) { h.openUrl("https://example.org"); },
    };
    for (Call call : calls) {
        // A fresh capture for each call, so the count of 1 belongs to that call alone and two
        // lines from one cannot hide none from another.
        vmq::testing::LogCapture log;
        call(handler);
        EXPECT_EQ(log.count("desktop host:"), 1);
    }
    EXPECT_EQ(exits, 0);
}

}  // namespace
