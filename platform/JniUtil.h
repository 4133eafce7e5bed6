#pragma once
// The game's one way to the host component: three static methods of the Java class
// "com/quorventa/jinutil/GameAgent", each taking one JSON text. JniUtil builds the text, logs
// each call the way the host's developers expect to read it, and sends it through the installed
// transport. With no transport (or a host lacking the method) every call takes the "method
// missing" path: commands do nothing, text questions answer no text, boolean questions false.
//
//   JniUtil::useDesktopHost(dataDir, [] { Director::instance().end(); });   // desktop default
//   JniUtil::startEmbeddedJvm(classPath);                                    // or a real JVM
//   JniUtil::callStaticVoidMethod("else", "share", "share");
//
// Main thread only.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/HostTransport.h"

class JniUtil {
  public:
    /// The host class and its three entry points with their JNI signatures.
    static constexpr const char* kHostClass = "com/quorventa/jinutil/GameAgent";
    static constexpr const char* kVoidMethod = "execTask";
    static constexpr const char* kVoidSignature = "(Ljava/lang/String;)V";
    static constexpr const char* kStringMethod = "execStringTask";
    static constexpr const char* kStringSignature = "(Ljava/lang/String;)Ljava/lang/String;";
    static constexpr const char* kBooleanMethod = "execBooleanTask";
    static constexpr const char* kBooleanSignature = "(Ljava/lang/String;)Z";

    /// Sends a command. `param` is inserted as the caller gives it (the caller quotes it where
    /// the text needs quotes); the text's form depends on `group` and `func`.
    static void callStaticVoidMethod(const std::string& group, const std::string& func,
                                     const std::string& param);
    /// Sends a command whose param is a JSON object built by the bridge, so values taken from
    /// outside (a message, a web address) arrive as properly escaped JSON strings. The keys go
    /// in the order the host's readers were written against, "group", "func", "param", with
    /// the param's own keys as given: {"group":"else","func":"showToast","param":{...}}. Same
    /// lookup, logging and missing path.
    static void callStaticVoidMethodWithObject(const std::string& group, const std::string& func,
                                               const nlohmann::ordered_json& param);
    /// Asks a question answered with text: the answer, or "" when the host gives none (empty,
    /// null, or the method is missing).
    [[nodiscard]] static std::string callStaticStringMethod(const std::string& func,
                                                            const std::string& param);
    /// Asks a yes-or-no question: true only when the host answers true.
    [[nodiscard]] static bool callStaticBooleanMethod(const std::string& func,
                                                      const std::string& param);

    /// The exact text each call sends.
    [[nodiscard]] static std::string voidTaskText(const std::string& group, const std::string& func,
                                                  const std::string& param);
    [[nodiscard]] static std::string questionText(const std::string& func,
                                                  const std::string& param);

    /// Replaces the transport (null: none, every call takes the "method missing" path).
    static void setTransport(std::unique_ptr<HostTransport> transport);
    /// The installed transport, or null.
    [[nodiscard]] static HostTransport* transport();
    /// Installs the native desktop host: "getOnlneData" answers from `dataDir`/online.json
    /// (empty `dataDir`: the save store's folder), "exitGame" calls `onExit` — through
    /// `exitPrompt` first when one is given (DesktopHost::setExitPrompt).
    static void useDesktopHost(const std::filesystem::path& dataDir, std::function<void()> onExit,
                               std::function<void(std::function<void()>)> exitPrompt = nullptr);
    /// Installs the browser host (what the browser build uses): the desktop host's answers,
    /// online.json from the page's server, and "exitGame" through `exitPrompt` (the quit
    /// question), whose "Quit" leaves the page.
    static void useBrowserHost(std::function<void(std::function<void()>)> exitPrompt);
    /// Starts a JVM inside the process with `classPath` (or joins the one already running) and
    /// installs the JNI transport on its GameAgent class; a Java host that declares
    /// `static native void nativeExitGame()` gets `onExit` behind it. Returns false, logging
    /// why, when this build has no JNI or the JVM cannot start; the transport is then left as
    /// it was.
    static bool startEmbeddedJvm(const std::string& classPath,
                                 std::function<void()> onExit = nullptr);
    /// True when this build can talk JNI.
    [[nodiscard]] static bool jniAvailable();
};
