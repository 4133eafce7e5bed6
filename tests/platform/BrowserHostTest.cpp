/*
 * Puts a BrowserHost behind JniUtil and talks to it through PlatformHandler, as the game does. The
 * host gets a folder to read online.json from, a callback that leaves the page, and an optional
 * prompt that is handed the way out. The tests count callbacks and log lines to see which path a
 * request took. JniUtil's transport is shared by the process, so each test installs its own host
 * and teardown removes it.
 */
#include "platform/BrowserHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "engine/director/Director.h"
#include "engine/testing/LogCapture.h"
#include "platform/JniUtil.h"
#include "platform/PlatformHandler.h"
#include "tests/engine/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

class BrowserHostTest : public ::testing::Test {
  protected:
    // The installed callbacks refer to locals of the test body, which are gone by now, so no later
    // call may reach them.
    void TearDown() override { JniUtil::setTransport(nullptr); }

    const coretest::ScratchDir scratch;
    const fs::path dir = scratch.dir();
    PlatformHandler& handler = *PlatformHandler::getInstance();
};

TEST_F(BrowserHostTest, ExitGameAsksThePlayerAndOnlyQuitLeavesThePage) {
    int asked = 0, left = 0;
    std::function<void()> quit;
    JniUtil::setTransport(std::make_unique<BrowserHost>(
        dir, [&left] { ++left; },
        [&](std::function<void()> leave) {
            ++asked;
            // Kept instead of called, so the test can look at the state between the question and
            // the answer.
            quit = std::move(leave);
        }));
    vmq::testing::LogCapture log;
    handler.exitGame();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(left, 0) << "the question shows first; the page stays until the player quits";
    EXPECT_EQ(log.count("browser host: exitGame, asking the player first"), 1);
    ASSERT_TRUE(quit);
    quit();
    EXPECT_EQ(left, 1);
    EXPECT_FALSE(vmq::Director::instance().hasEnded()) << "the page goes, not the director";
    handler.share();
    EXPECT_EQ(log.count("share is not offered"), 1) << "the rest as the desktop host does";
}

TEST_F(BrowserHostTest, WithNobodyToAskExitGameLeavesAtOnce) {
    int left = 0;
    JniUtil::setTransport(std::make_unique<BrowserHost>(
        dir, [&left] { ++left; }, nullptr));
    handler.exitGame();
    EXPECT_EQ(left, 1);
}

TEST_F(BrowserHostTest, OnlineParametersComeFromThePagesOnlineJson) {
    std::ofstream(dir / "online.json") << R"({"open_share": "true", "over_ad": 4})";
    JniUtil::setTransport(std::make_unique<BrowserHost>(dir, nullptr, nullptr));
    EXPECT_EQ(handler.getOnlineData("open_share"), "true");
    // The file holds the number 4; the handler answers in text.
    EXPECT_EQ(handler.getOnlineData("over_ad"), "4");
    EXPECT_EQ(handler.getOnlineData("absent"), "");
    EXPECT_FALSE(handler.getReviewStatus());
}

}  // namespace
