/*
 * Carries command texts to static methods of a Java class through JNI and turns the answers back
 * into UTF-8. An exec call gets the thread's environment from env, finds the class and method ID
 * through method and hostClass, converts the text with toJava, and runs clearException after the
 * call so that no Java exception stays pending. The class is looked up once and held as a global
 * reference until the destructor. The exit callback sits in one process-wide slot, because the
 * native function Java calls receives no transport instance.
 */
#include "platform/JniHostTransport.h"

#include <vector>

#include "engine/base/Log.h"

namespace {

// A malformed byte becomes one U+FFFD and decoding resumes at the very next byte, so a broken
// sequence does not swallow valid text after it: E2 82 41 gives U+FFFD, U+FFFD, 'A'.
std::u16string utf8ToUtf16(const std::string& in) {
    std::u16string out;
    out.reserve(in.size());
    std::size_t i = 0;
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(in[k]); };
    while (i < in.size()) {
        const unsigned char lead = byte(i);
        char32_t cp = 0xFFFD;
        std::size_t length = 1;
        if (lead < 0x80) {
            cp = lead;
        } else if (lead >= 0xC2 && lead < 0xE0) {
            length = 2;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            length = 3;
        } else if (lead >= 0xF0 && lead < 0xF5) {
            length = 4;
        }
        if (length > 1) {
            bool ok = i + length <= in.size();
            // Keeps the lead byte's payload bits: the mask is 0x1F, 0x0F or 0x07 for two, three or
            // four bytes. Each continuation byte then adds six more.
            char32_t value = lead & (0xFF >> (length + 1));
            for (std::size_t k = 1; ok && k < length; ++k) {
                ok = (byte(i + k) & 0xC0) == 0x80;
                value = (value << 6) | (byte(i + k) & 0x3F);
            }
            const bool overlong =
                (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
            const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
            if (ok && !overlong && !surrogate && value <= 0x10FFFF) {
                cp = value;
            } else {
                length = 1;
            }
        }
        i += length;
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600, whose upper bits 0x3D and low ten bits 0x200 give the pair
            // D83D DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

// Expects a code point that is neither a surrogate nor above U+10FFFF; fromJava ensures both.
// U+20AC, for instance, becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::function<void()>& exitHandler() {
    static std::function<void()> handler;
    return handler;
}

void JNICALL nativeExitGame(JNIEnv*, jclass) {
    if (exitHandler()) exitHandler()();
}

}  // namespace

void JniHostTransport::provideExit(std::function<void()> onExit) {
    if (!onExit) return;
    JNIEnv* e = env();
    jclass cls = hostClass();
    if (!e || !cls) return;
    exitHandler() = std::move(onExit);
    JNINativeMethod native{const_cast<char*>("nativeExitGame"), const_cast<char*>("()V"),
                           reinterpret_cast<void*>(&nativeExitGame)};
    if (e->RegisterNatives(cls, &native, 1) != JNI_OK) e->ExceptionClear();  // host has none
}

std::unique_ptr<JniHostTransport> JniHostTransport::startEmbedded(const std::string& classPath,
                                                                  std::string* whyNot,
                                                                  const std::string& className) {
    JavaVM* vm = nullptr;
    jsize count = 0;
    // When joining, classPath has no effect: the running JVM keeps the class path it was started
    // with.
    if (JNI_GetCreatedJavaVMs(&vm, 1, &count) == JNI_OK && count > 0) {
        return std::make_unique<JniHostTransport>(vm, className);
    }
    // The option holds a bare pointer into this string, so the string must live until
    // JNI_CreateJavaVM returns.
    std::string classPathOption = "-Djava.class.path=" + classPath;
    std::vector<JavaVMOption> options(2);
    options[0].optionString = classPathOption.data();
    // Leave SIGINT, SIGTERM and SIGHUP to the game, so closing it from a terminal stays clean.
    options[1].optionString = const_cast<char*>("-Xrs");
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    const jint rc = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
    if (rc != JNI_OK) {
        if (whyNot) *whyNot = "JNI_CreateJavaVM failed with code " + std::to_string(rc);
        return nullptr;
    }
    return std::make_unique<JniHostTransport>(vm, className);
}

JniHostTransport::JniHostTransport(JavaVM* vm, std::string className)
    : vm_(vm), className_(std::move(className)) {}

JniHostTransport::~JniHostTransport() {
    // The JVM itself stays: a process cannot start a second one, and the game may install a
    // new transport on it later.
    if (class_) {
        if (JNIEnv* e = env()) e->DeleteGlobalRef(class_);
    }
}

JNIEnv* JniHostTransport::env() {
    JNIEnv* e = nullptr;
    // A JNIEnv belongs to one thread, so it is asked for on each use and not stored. GetEnv fails
    // on a thread that is not attached yet, which the next line attaches.
    if (vm_->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_8) == JNI_OK) return e;
    if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&e), nullptr) == JNI_OK) return e;
    return nullptr;
}

bool JniHostTransport::clearException(JNIEnv* e, const char* during) {
    if (!e->ExceptionCheck()) return false;
    jthrowable thrown = e->ExceptionOccurred();
    // Must come before the lookups below, as FindClass, GetMethodID and the toString call may not
    // run with an exception pending. The local reference keeps the thrown object usable.
    e->ExceptionClear();
    std::string what = "an exception";
    if (thrown) {
        jclass throwable = e->FindClass("java/lang/Throwable");
        jmethodID toString =
            throwable ? e->GetMethodID(throwable, "toString", "()Ljava/lang/String;") : nullptr;
        if (toString) {
            auto text = static_cast<jstring>(e->CallObjectMethod(thrown, toString));
            // toString is Java code and can throw as well; the text then stays "an exception" and
            // the clear below removes the new one.
            if (!e->ExceptionCheck() && text) what = fromJava(e, text);
            e->ExceptionClear();
            if (text) e->DeleteLocalRef(text);
        }
        if (throwable) e->DeleteLocalRef(throwable);
        e->DeleteLocalRef(thrown);
    }
    vmq::logWarning("bridge: {} threw {} during {}", className_, what, during);
    return true;
}

jclass JniHostTransport::hostClass() {
    if (classLooked_) return class_;
    JNIEnv* e = env();
    if (!e) return nullptr;
    // Set only once an environment was obtained, so a failed attach is tried again later, while a
    // missing class is looked for and warned about a single time.
    classLooked_ = true;
    jclass local = e->FindClass(className_.c_str());
    if (!local) {
        e->ExceptionClear();  // NoClassDefFoundError: the host is simply not there
        vmq::logWarning("bridge: the Java host class {} is not on the class path", className_);
        return nullptr;
    }
    // FindClass returns a local reference, tied to this thread and short-lived; the global one can
    // be kept in class_ across calls and threads.
    class_ = static_cast<jclass>(e->NewGlobalRef(local));
    e->DeleteLocalRef(local);
    return class_;
}

jmethodID JniHostTransport::method(JNIEnv* e, const char* name, const char* signature) {
    jclass cls = hostClass();
    if (!cls) return nullptr;
    jmethodID id = e->GetStaticMethodID(cls, name, signature);
    if (!id) e->ExceptionClear();  // NoSuchMethodError
    return id;
}

bool JniHostTransport::hasMethod(const std::string& name, const std::string& signature) {
    JNIEnv* e = env();
    return e && method(e, name.c_str(), signature.c_str()) != nullptr;
}

void JniHostTransport::execTask(const std::string& text) {
    JNIEnv* e = env();
    jmethodID id = e ? method(e, JniUtil::kVoidMethod, JniUtil::kVoidSignature) : nullptr;
    if (!id) return;
    jstring arg = toJava(e, text);
    e->CallStaticVoidMethod(class_, id, arg);
    clearException(e, JniUtil::kVoidMethod);
    // Deleted by hand because a thread attached from native code has no Java caller to return to,
    // which is when local references are otherwise freed.
    e->DeleteLocalRef(arg);
}

std::optional<std::string> JniHostTransport::execStringTask(const std::string& text) {
    JNIEnv* e = env();
    jmethodID id = e ? method(e, JniUtil::kStringMethod, JniUtil::kStringSignature) : nullptr;
    if (!id) return std::nullopt;
    jstring arg = toJava(e, text);
    auto answer = static_cast<jstring>(e->CallStaticObjectMethod(class_, id, arg));
    // DeleteLocalRef is among the few JNI calls allowed while an exception is pending, so it can
    // precede the check.
    e->DeleteLocalRef(arg);
    // The exception check comes first, as answer has no meaning when the host threw. A throw and a
    // null from Java both end as nullopt.
    if (clearException(e, JniUtil::kStringMethod) || !answer) return std::nullopt;
    std::string out = fromJava(e, answer);
    e->DeleteLocalRef(answer);
    return out;
}

bool JniHostTransport::execBooleanTask(const std::string& text) {
    JNIEnv* e = env();
    jmethodID id = e ? method(e, JniUtil::kBooleanMethod, JniUtil::kBooleanSignature) : nullptr;
    if (!id) return false;
    jstring arg = toJava(e, text);
    const jboolean answer = e->CallStaticBooleanMethod(class_, id, arg);
    e->DeleteLocalRef(arg);
    if (clearException(e, JniUtil::kBooleanMethod)) return false;
    return answer == JNI_TRUE;
}

// NewString takes UTF-16 with a length. NewStringUTF would expect modified UTF-8, which encodes
// NUL and characters above U+FFFF differently from standard UTF-8.
jstring JniHostTransport::toJava(JNIEnv* e, const std::string& utf8) {
    const std::u16string utf16 = utf8ToUtf16(utf8);
    return e->NewString(reinterpret_cast<const jchar*>(utf16.data()),
                        static_cast<jsize>(utf16.size()));
}

std::string JniHostTransport::fromJava(JNIEnv* e, jstring text) {
    const jsize length = e->GetStringLength(text);
    const jchar* chars = e->GetStringChars(text, nullptr);
    if (!chars) return {};
    std::string out;
    out.reserve(static_cast<std::size_t>(length));
    for (jsize i = 0; i < length; ++i) {
        char32_t cp = chars[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < length && chars[i + 1] >= 0xDC00 &&
            chars[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; the extra increment skips
            // the low half.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (chars[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;  // a lone surrogate
        }
        appendUtf8(out, cp);
    }
    e->ReleaseStringChars(text, chars);
    return out;
}
