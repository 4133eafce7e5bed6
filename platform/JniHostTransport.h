#pragma once
// The real transport: JNI calls into the host's Java class. On the phone the JVM is the app's;
// on the desktop startEmbedded runs one inside the process. Texts cross as UTF-16 Java strings
// (converted from and to UTF-8 here, so any character survives). A Java exception thrown by the
// host is logged and cleared: a command then did nothing, a question answered nothing / false.

#include <jni.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/HostTransport.h"
#include "platform/JniUtil.h"

class JniHostTransport final : public HostTransport {
  public:
    /// Starts a JVM with `classPath` (or, when the process already runs one, joins it — a
    /// process can create only one) and binds to `className` ("a/b/C" form). Returns null with
    /// `whyNot` filled when no JVM can be had. A missing class is not an error here: every
    /// method is then missing.
    [[nodiscard]] static std::unique_ptr<JniHostTransport> startEmbedded(
        const std::string& classPath, std::string* whyNot,
        const std::string& className = JniUtil::kHostClass);
    /// Binds to a JVM that someone else created (the phone's app).
    JniHostTransport(JavaVM* vm, std::string className);
    ~JniHostTransport() override;
    JniHostTransport(const JniHostTransport&) = delete;
    JniHostTransport& operator=(const JniHostTransport&) = delete;

    [[nodiscard]] std::string name() const override { return "jni"; }
    [[nodiscard]] bool hasMethod(const std::string& method, const std::string& signature) override;
    void execTask(const std::string& text) override;
    [[nodiscard]] std::optional<std::string> execStringTask(const std::string& text) override;
    [[nodiscard]] bool execBooleanTask(const std::string& text) override;

    /// Gives the host class's `static native void nativeExitGame()` (if it declares one) to
    /// `onExit`, so a Java host can end the game cleanly. Null unregisters nothing and is
    /// ignored.
    void provideExit(std::function<void()> onExit);

    /// The calling thread's JNI environment (attaching the thread when needed), or null.
    [[nodiscard]] JNIEnv* env();
    /// The host class (a global reference owned by this transport), or null when missing.
    [[nodiscard]] jclass hostClass();

    /// UTF-8 <-> Java string. Invalid UTF-8 becomes U+FFFD.
    [[nodiscard]] static jstring toJava(JNIEnv* env, const std::string& utf8);
    [[nodiscard]] static std::string fromJava(JNIEnv* env, jstring text);

  private:
    jmethodID method(JNIEnv* env, const char* name, const char* signature);
    bool clearException(JNIEnv* env, const char* during);

    JavaVM* vm_;
    std::string className_;
    jclass class_ = nullptr;
    bool classLooked_ = false;
};
