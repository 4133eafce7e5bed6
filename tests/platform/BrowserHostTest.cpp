/*
 * Drives the shared PlatformHandler with a BrowserHost as its transport and a scratch folder as
 * the host's directory. A request to leave must end in a log line while the director keeps
 * running, and online parameters must come from the folder's online.json. The transport is static
 * state in JniUtil, so each test installs its own host and teardown takes it out again.
 */
#include "platform/BrowserHost.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/director/Director.h"
#include "engine/testing/LogCapture.h"
#include "platform/JniUtil.h"
#include "platform/PlatformHandler.h"

namespace {

namespace fs = std::filesystem;

class BrowserHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vmq-browser-host-" + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        JniUtil::setTransport(nullptr);
        fs::remove_all(dir);
    }

    fs::path dir;
    PlatformHandler& handler = *PlatformHandler::getInstance();
};

TEST_F(BrowserHostTest, ExitGameIsLoggedAndTheGameGoesOn) {
    JniUtil::setTransport(std::make_unique<BrowserHost>(dir));
    vmq::testing::LogCapture log;
    handler.exitGame();
    EXPECT_EQ(log.count("browser host: exitGame"), 1);
    EXPECT_FALSE(vmq::Director::instance().hasEnded());
    handler.share();
    EXPECT_EQ(log.count("share is not offered"), 1) << "the rest as the desktop host does";
}

TEST_F(BrowserHostTest, OnlineParametersComeFromThePagesOnlineJson) {
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // host is made. The number 4 is read back as the text "4".
    std::ofstream(dir / "online.json") << R"({"open_share": "true", "over_ad": 4})";
    JniUtil::setTransport(std::make_unique<BrowserHost>(dir));
    EXPECT_EQ(handler.getOnlineData("open_share"), "true");
    EXPECT_EQ(handler.getOnlineData("over_ad"), "4");
    EXPECT_EQ(handler.getOnlineData("absent"), "");
    EXPECT_FALSE(handler.getReviewStatus());
}

}  // namespace
