// The Java desktop host (platform/java/desktop) in a real JVM: it answers like a host with no
// online parameters, and its exitGame hands the exit back to the game.

#ifdef VMQ_HAVE_JNI

#include <gtest/gtest.h>
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>

#include <cstdlib>
#include <string>

#include "platform/JniUtil.h"
#include "platform/PlatformHandler.h"

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libjli.so\nleak:libjava.so\n";
}
extern "C" const char* __asan_default_options() {
    return "handle_segv=0";
}

namespace {

std::string desktopHostDir() {
    if (const char* dir = std::getenv("VMQ_JAVA_DESKTOP_HOST_DIR")) return dir;
#ifdef VMQ_JAVA_DESKTOP_HOST_DIR
    return VMQ_JAVA_DESKTOP_HOST_DIR;
#else
    return "";
#endif
}

TEST(JavaDesktopHost, AnswersQuietlyAndExitsThroughTheGame) {
    int exits = 0;
    ASSERT_TRUE(JniUtil::startEmbeddedJvm(desktopHostDir(), [&exits] { ++exits; }));
    PlatformHandler& handler = *PlatformHandler::getInstance();
    EXPECT_EQ(handler.getChannel(), "");
    EXPECT_EQ(handler.getOnlineData("open_share"), "");
    EXPECT_FALSE(handler.getReviewStatus());
    handler.share();
    EXPECT_EQ(exits, 0);
    handler.exitGame();
    EXPECT_EQ(exits, 1);
    JniUtil::setTransport(nullptr);
}

}  // namespace

#endif  // VMQ_HAVE_JNI
