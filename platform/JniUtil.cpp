/*
 * Carries the game's commands and questions to whichever host is installed. Callers pass a group,
 * func and param; the text is built here, find checks that the host has the needed method, and the
 * transport delivers it between two log lines. One process-wide transport, set by useDesktopHost,
 * startEmbeddedJvm or setTransport, serves all calls. Until one is set, commands are dropped and
 * questions answer "" or false.
 */
#include "platform/JniUtil.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "platform/DesktopHost.h"

#ifdef VMQ_HAVE_JNI
#include "platform/JniHostTransport.h"
#endif

namespace {

// Every bridge log line starts with this, as the host's developers grep for it.
constexpr const char* kLogPrefix = "---- JniUtil ----  ||  ";

std::unique_ptr<HostTransport>& installed() {
    // Built at the first call, so it is ready even when another file's static initialiser uses the
    // bridge.
    static std::unique_ptr<HostTransport> transport;
    return transport;
}

// Looks `method` up; logs and returns null when the host (or any transport) lacks it.
HostTransport* find(const char* method, const char* signature) {
    HostTransport* transport = installed().get();
    // A missing transport and a missing method are treated alike, so callers have a single null to
    // check.
    if (!transport || !transport->hasMethod(method, signature)) {
        vmq::logInfo("{}方法不存在：{}", kLogPrefix, method);
        return nullptr;
    }
    return transport;
}

void sendVoid(const std::string& text, bool isAd) {
    HostTransport* transport = find(JniUtil::kVoidMethod, JniUtil::kVoidSignature);
    if (!transport) return;
    vmq::logInfo("{}开始执行：{}", kLogPrefix, JniUtil::kVoidMethod);
    // Ad texts are logged in full; for other commands only the method name is.
    if (isAd) vmq::logInfo("这是JniUtil里面的ad:{}", text);
    transport->execTask(text);
    vmq::logInfo("{}结束执行：{}", kLogPrefix, JniUtil::kVoidMethod);
}

}  // namespace

std::string JniUtil::voidTaskText(const std::string& group, const std::string& func,
                                  const std::string& param) {
    if (group == "ad") {
        // This ad command takes its param as a quoted string, while the other ad commands below
        // insert it bare, so there it has to be a complete JSON value. With param x the first
        // gives {"ADConfig":"x"} and the others {"ADConfig":x}. Nothing is escaped in either.
        if (func == "openAdFullScreen") {
            return "{ \"group\": \"" + group + "\", \"func\": \"" + func +
                   "\", \"param\": {\"ADConfig\":\"" + param + "\"} }";
        }
        return "{ \"group\": \"" + group + "\", \"func\": \"" + func +
               "\", \"param\": {\"ADConfig\":" + param + "} }";
    }
    // Outside the ad group the param travels as a quoted id, and an empty one still sends
    // {"id":""}.
    return "{ \"group\": \"" + group + "\", \"func\": \"" + func + "\", \"param\": {\"id\":\"" +
           param + "\"} }";
}

std::string JniUtil::questionText(const std::string& func, const std::string& param) {
    // param goes between the braces as written, so the caller supplies the key as well, as in
    // "key": open_share.
    return "{ \"func\": \"" + func + "\", \"param\": {" + param + "} }";
}

void JniUtil::callStaticVoidMethod(const std::string& group, const std::string& func,
                                   const std::string& param) {
    sendVoid(voidTaskText(group, func, param), group == "ad");
}

void JniUtil::callStaticVoidMethodWithObject(const std::string& group, const std::string& func,
                                             const nlohmann::ordered_json& param) {
    // ordered_json keeps the keys as inserted (the plain json type sorts them, which put "func"
    // first). ensure_ascii: the host's JSON reader gets plain ASCII whatever the text holds, and
    // a string that is not valid UTF-8 is replaced rather than thrown on.
    const nlohmann::ordered_json text = {{"group", group}, {"func", func}, {"param", param}};
    // An indent of -1 keeps the text on a single line.
    sendVoid(text.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace), group == "ad");
}

std::string JniUtil::callStaticStringMethod(const std::string& func, const std::string& param) {
    HostTransport* transport = find(kStringMethod, kStringSignature);
    if (!transport) return {};
    vmq::logInfo("{}开始执行：{}", kLogPrefix, kStringMethod);
    std::optional<std::string> answer = transport->execStringTask(questionText(func, param));
    vmq::logInfo("{}结束执行：{}", kLogPrefix, kStringMethod);
    // A null answer becomes "", so callers cannot tell it from an empty one.
    return answer.value_or(std::string());
}

bool JniUtil::callStaticBooleanMethod(const std::string& func, const std::string& param) {
    HostTransport* transport = find(kBooleanMethod, kBooleanSignature);
    // false therefore means either "no" or "nobody to ask".
    if (!transport) return false;
    vmq::logInfo("{}开始执行：{}", kLogPrefix, kBooleanMethod);
    const bool answer = transport->execBooleanTask(questionText(func, param));
    vmq::logInfo("{}结束执行：{}", kLogPrefix, kBooleanMethod);
    return answer;
}

// Destroys the transport installed before, so a pointer obtained earlier from transport() must not
// be used after this. A null argument leaves the bridge without a host.
void JniUtil::setTransport(std::unique_ptr<HostTransport> transport) {
    installed() = std::move(transport);
}

HostTransport* JniUtil::transport() {
    return installed().get();
}

void JniUtil::useDesktopHost(const std::filesystem::path& dataDir, std::function<void()> onExit,
                             std::function<void(std::function<void()>)> exitPrompt) {
    auto host = std::make_unique<DesktopHost>(dataDir, std::move(onExit));
    // Without a prompt the host keeps its default, and exitGame calls onExit at once.
    if (exitPrompt) host->setExitPrompt(std::move(exitPrompt));
    setTransport(std::move(host));
}

bool JniUtil::jniAvailable() {
#ifdef VMQ_HAVE_JNI
    // Tells only whether JNI was built in, not whether a JVM is running or can be started.
    return true;
#else
    return false;
#endif
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): moved into the transport in JNI builds
bool JniUtil::startEmbeddedJvm(const std::string& classPath, std::function<void()> onExit) {
#ifdef VMQ_HAVE_JNI
    std::string why;
    std::unique_ptr<JniHostTransport> jni = JniHostTransport::startEmbedded(classPath, &why);
    if (!jni) {
        vmq::logError("bridge: cannot start the Java host with class path \"{}\": {}", classPath,
                      why);
        // Leaves before setTransport, so a host installed earlier stays in use after a failed
        // start.
        return false;
    }
    vmq::logInfo("bridge: Java host {} on class path \"{}\"", kHostClass, classPath);
    // Has to come before setTransport, because the move there leaves jni null.
    jni->provideExit(std::move(onExit));
    setTransport(std::move(jni));
    return true;
#else
    (void)onExit;
    vmq::logError(
        "bridge: this build has no JNI (no JDK was found when it was configured); "
        "class path \"{}\" ignored",
        classPath);
    // The installed transport is untouched here too, so the caller can go on with another host.
    return false;
#endif
}
