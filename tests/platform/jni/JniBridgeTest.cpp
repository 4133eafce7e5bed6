// The bridge against a real JVM: the scripted Java test host (platform/java/test) receives every
// text through JNI and answers the way the test scripts it.

#ifdef VMQ_HAVE_JNI

#include <gtest/gtest.h>
#include <jni.h>
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "platform/JniHostTransport.h"
#include "platform/JniUtil.h"
#include "platform/PlatformHandler.h"

// The JVM keeps its own allocations for the life of the process, and it raises SIGSEGV on
// purpose (null checks, safepoints) and handles it itself: the sanitizer must leave both alone.
extern "C" const char* __lsan_default_suppressions() {
    // Each entry suppresses leaks whose call stack passes through the named library. LeakSanitizer
    // finds this function by its exact unmangled name, so neither the name nor the C linkage can
    // change.
    return "leak:libjvm.so\nleak:libjli.so\nleak:libjava.so\n";
}
// AddressSanitizer calls this while it starts up, before main, so it should return a constant and
// depend on nothing that is initialised later.
extern "C" const char* __asan_default_options() {
    return "handle_segv=0";
}

namespace {

// JNI class names use slashes where Java source has dots.
constexpr const char* kHost = "com/quorventa/jinutil/GameAgent";

// The environment variable wins over the path built in, so a binary can be pointed at another
// class directory without rebuilding.
std::string testHostDir() {
    if (const char* dir = std::getenv("VMQ_JAVA_TEST_HOST_DIR")) return dir;
#ifdef VMQ_JAVA_TEST_HOST_DIR
    return VMQ_JAVA_TEST_HOST_DIR;
#else
    return "";
#endif
}

class JniBridgeTest : public ::testing::Test {
  protected:
    // Runs once for the whole suite, since a process cannot create a second JVM after its first.
    // If an assertion fails on the way, vm_ stays null and SetUp skips the tests.
    static void SetUpTestSuite() {
        ASSERT_TRUE(JniUtil::startEmbeddedJvm(testHostDir())) << "class path " << testHostDir();
        JavaVM* vm = nullptr;
        jsize count = 0;
        ASSERT_EQ(JNI_GetCreatedJavaVMs(&vm, 1, &count), JNI_OK);
        ASSERT_EQ(count, 1);
        vm_ = vm;
    }

    void SetUp() override {
        if (!vm_) GTEST_SKIP() << "no JVM";
        auto transport = std::make_unique<JniHostTransport>(vm_, kHost);
        // The raw pointer is taken before the move, because setTransport() takes ownership. It is
        // valid only until the next setTransport() call.
        jni = transport.get();
        JniUtil::setTransport(std::move(transport));
        // The Java host's static state lives as long as the JVM, so texts and scripted answers
        // from the previous test have to be cleared here.
        callHost("reset", "()V");
    }
    void TearDown() override { JniUtil::setTransport(nullptr); }

    // A JNIEnv belongs to a single thread, so it is asked for on each use and not stored.
    JNIEnv* env() { return jni->env(); }
    jclass host() { return jni->hostClass(); }

    void callHost(const char* name, const char* signature) {
        jmethodID id = env()->GetStaticMethodID(host(), name, signature);
        // An unknown name or signature gives a null id, which must not reach the call below. The
        // assertion leaves only this helper, not the test that called it.
        ASSERT_NE(id, nullptr) << name;
        env()->CallStaticVoidMethod(host(), id);
    }
    // Answers are scripted by func name, not by whole text, so one answer serves every key asked
    // through that func. A nullptr becomes a Java null, which is a different case from the text
    // "null".
    void answerString(const std::string& func, const char* answer) {
        jmethodID id = env()->GetStaticMethodID(host(), "answerString",
                                                "(Ljava/lang/String;Ljava/lang/String;)V");
        jstring f = JniHostTransport::toJava(env(), func);
        jstring a = answer ? JniHostTransport::toJava(env(), answer) : nullptr;
        env()->CallStaticVoidMethod(host(), id, f, a);
    }
    void answerBoolean(const std::string& func, bool answer) {
        jmethodID id = env()->GetStaticMethodID(host(), "answerBoolean", "(Ljava/lang/String;Z)V");
        env()->CallStaticVoidMethod(host(), id, JniHostTransport::toJava(env(), func),
                                    answer ? JNI_TRUE : JNI_FALSE);
    }
    void throwOn(const std::string& func) {
        jmethodID id = env()->GetStaticMethodID(host(), "throwOn", "(Ljava/lang/String;)V");
        env()->CallStaticVoidMethod(host(), id, JniHostTransport::toJava(env(), func));
    }
    // Returns what the Java host recorded, oldest first, each entry as the method name, a bar and
    // the text.
    std::vector<std::string> received() {
        jmethodID id = env()->GetStaticMethodID(host(), "received", "()[Ljava/lang/String;");
        auto array = static_cast<jobjectArray>(env()->CallStaticObjectMethod(host(), id));
        std::vector<std::string> out;
        for (jsize i = 0; i < env()->GetArrayLength(array); ++i) {
            auto text = static_cast<jstring>(env()->GetObjectArrayElement(array, i));
            out.push_back(JniHostTransport::fromJava(env(), text));
            // This code is not called from Java, so no return to Java releases its local
            // references; without the deletes they would pile up with every text read.
            env()->DeleteLocalRef(text);
        }
        env()->DeleteLocalRef(array);
        return out;
    }

    // Static because the one JVM serves all tests of the suite, while the transport is made anew
    // for each.
    static JavaVM* vm_;
    JniHostTransport* jni = nullptr;
    PlatformHandler& handler = *PlatformHandler::getInstance();
};

JavaVM* JniBridgeTest::vm_ = nullptr;

TEST_F(JniBridgeTest, EveryTextTheGameSendsArrivesExactly) {
    handler.share();
    handler.showInterstitialAd("gameOver");
    handler.showMoreGame();
    handler.showNotive();
    handler.exitGame();
    handler.directComment();
    (void)handler.getReviewStatus();
    (void)handler.getOnlineData("open_share");
    (void)handler.getChannel();
    (void)JniUtil::callStaticBooleanMethod("isOpen", "\"key\":\"announcement\"");
    (void)JniUtil::callStaticBooleanMethod("isOpen", "\"key\":\"gameMore\"");
    // Sends two questions, over_ad and then pause_ad, which is why the twelve calls above and here
    // give thirteen texts.
    handler.initLoseAdHz();
    const std::vector<std::string> want = {
        R"(execTask|{ "group": "else", "func": "share", "param": {"id":"share"} })",
        R"(execTask|{ "group": "ad", "func": "showAD", "param": {"ADConfig":"gameOver"} })",
        R"(execTask|{ "group": "else", "func": "showMoreGame", "param": {"id":"showMoreGame"} })",
        R"(execTask|{ "group": "else", "func": "showNotive", "param": {"id":"showNotive"} })",
        R"(execTask|{ "group": "else", "func": "exitGame", "param": {"id":"exitGame"} })",
        R"(execTask|{ "group": "else", "func": "feedback", "param": {"id":"feedback"} })",
        R"(execBooleanTask|{ "func": "isReview", "param": {true} })",
        R"(execStringTask|{ "func": "getOnlneData", "param": {"key": open_share} })",
        R"(execStringTask|{ "func": "getChannel", "param": {} })",
        R"(execBooleanTask|{ "func": "isOpen", "param": {"key":"announcement"} })",
        R"(execBooleanTask|{ "func": "isOpen", "param": {"key":"gameMore"} })",
        R"(execStringTask|{ "func": "getOnlneData", "param": {"key": over_ad} })",
        R"(execStringTask|{ "func": "getOnlneData", "param": {"key": pause_ad} })",
    };
    EXPECT_EQ(received(), want);
}

TEST_F(JniBridgeTest, TextAnswersNullEmptyAndRealAllComeBackRight) {
    EXPECT_EQ(handler.getOnlineData("open_share"), "") << "unscripted: the host returns null";
    answerString("getOnlneData", "null");
    EXPECT_EQ(handler.getOnlineData("open_share"), "");
    answerString("getOnlneData", "");
    EXPECT_EQ(handler.getOnlineData("open_share"), "");
    answerString("getOnlneData", "true");
    EXPECT_EQ(handler.getOnlineData("open_share"), "true");
    // The emoji lies outside the 16-bit range. JNI's modified UTF-8 writes it as two surrogates of
    // three bytes each, not the four bytes of standard UTF-8, so this fails if the bridge passes
    // JNI's own encoding through.
    answerString("getChannel", "渠道-😀");
    EXPECT_EQ(handler.getChannel(), "渠道-😀");
    answerString("getChannel", nullptr);
    EXPECT_EQ(handler.getChannel(), "");
}

TEST_F(JniBridgeTest, BooleanAnswers) {
    // Nothing is scripted yet: an unanswered question counts as false.
    EXPECT_FALSE(handler.getReviewStatus());
    answerBoolean("isReview", true);
    EXPECT_TRUE(handler.getReviewStatus());
    answerBoolean("isReview", false);
    EXPECT_FALSE(handler.getReviewStatus());
}

TEST_F(JniBridgeTest, AdFrequenciesFromTheHost) {
    // The script goes by func name, so this single "5" answers both over_ad and pause_ad.
    answerString("getOnlneData", "5");
    handler.initLoseAdHz();
    EXPECT_EQ(handler.loseAdFrequency, 5);
    EXPECT_EQ(handler.pauseAdFrequency, 5);
    // This fixture's SetUp does not touch the frequencies, so the test puts them back itself for
    // whatever runs next on the same handler.
    handler.loseAdFrequency = 3;
    handler.pauseAdFrequency = 1;
}

// A throwing host counts as no answer: the text comes back empty, the boolean false, and the
// command simply ends. Each failure is logged once, three in all.
TEST_F(JniBridgeTest, AHostThatThrowsIsLoggedAndTheGameGoesOn) {
    throwOn("getChannel");
    throwOn("isReview");
    throwOn("share");
    vmq::testing::LogCapture log;
    EXPECT_EQ(handler.getChannel(), "");
    EXPECT_FALSE(handler.getReviewStatus());
    handler.share();
    EXPECT_EQ(log.count("scripted failure"), 3);
    // JNI allows hardly any calls while a Java exception is pending, so a good answer here shows
    // that the earlier ones were cleared.
    answerString("getOnlneData", "true");
    EXPECT_EQ(handler.getOnlineData("open_share"), "true") << "the next call works";
}

TEST_F(JniBridgeTest, ToastTextCrossesAsAnEscapedStringWithEveryCharacter) {
    const std::string message = "ok\"}, \"func\": \"exitGame\" é 😀 \\ \n";
    handler.showToast(message);
    const std::vector<std::string> got = received();
    ASSERT_EQ(got.size(), 1u);
    ASSERT_EQ(got[0].rfind("execTask|", 0), 0u);
    // Skips the nine characters of "execTask|", checked just above, to leave the JSON alone.
    const nlohmann::json text = nlohmann::json::parse(got[0].substr(9));
    EXPECT_EQ(text["func"], "showToast");
    EXPECT_EQ(text["param"]["message"], message);
}

// A method is looked up by name and signature together, so a boolean method with another signature
// is as missing as an absent one. Only execTask is found on this class and run.
TEST_F(JniBridgeTest, MissingMethodsTakeTheMissingPath) {
    auto partial =
        std::make_unique<JniHostTransport>(vm_, "com/quorventa/jinutil/test/PartialAgent");
    // Installing the second transport releases the fixture's, so jni, env() and host() must not be
    // used from here on; raw takes their place.
    JniHostTransport* raw = partial.get();
    JniUtil::setTransport(std::move(partial));
    vmq::testing::LogCapture log;
    EXPECT_EQ(JniUtil::callStaticStringMethod("getChannel", ""), "");
    EXPECT_FALSE(JniUtil::callStaticBooleanMethod("isReview", "true")) << "wrong signature";
    JniUtil::callStaticVoidMethod("else", "share", "share");
    EXPECT_EQ(log.count("方法不存在：execStringTask"), 1);
    EXPECT_EQ(log.count("方法不存在：execBooleanTask"), 1);
    EXPECT_EQ(log.count("开始执行：execTask"), 1);

    JNIEnv* e = raw->env();
    jmethodID commands = e->GetStaticMethodID(raw->hostClass(), "commands", "()I");
    // The share command did reach the class, and just once.
    EXPECT_EQ(e->CallStaticIntMethod(raw->hostClass(), commands), 1);
}

// With no class there is nothing to look methods up on, so the three calls log three missing
// methods but only one failed class lookup.
TEST_F(JniBridgeTest, AMissingHostClassMeansEveryMethodIsMissing) {
    JniUtil::setTransport(std::make_unique<JniHostTransport>(vm_, "com/quorventa/jinutil/Absent"));
    vmq::testing::LogCapture log;
    JniUtil::callStaticVoidMethod("else", "share", "share");
    EXPECT_EQ(JniUtil::callStaticStringMethod("getChannel", ""), "");
    EXPECT_FALSE(JniUtil::callStaticBooleanMethod("isReview", "true"));
    EXPECT_EQ(log.count("方法不存在"), 3);
    EXPECT_EQ(log.count("not on the class path"), 1) << "the class is looked for once";
}

}  // namespace

#endif  // VMQ_HAVE_JNI
