#pragma once
// How a command text reaches the host component: through JNI to the Java class, or answered
// natively on the desktop. JniUtil builds the texts, writes the log lines and picks the path
// when a method is missing; a transport only looks methods up and delivers.

#include <optional>
#include <string>

class HostTransport {
  public:
    virtual ~HostTransport() = default;

    /// Short name for log lines ("jni", "desktop").
    [[nodiscard]] virtual std::string name() const = 0;
    /// True when the host offers the static method `method` with JNI signature `signature`.
    [[nodiscard]] virtual bool hasMethod(const std::string& method,
                                         const std::string& signature) = 0;
    /// "execTask": a command without an answer.
    virtual void execTask(const std::string& text) = 0;
    /// "execStringTask": the host's answer as UTF-8, nothing when it answered null (or failed).
    [[nodiscard]] virtual std::optional<std::string> execStringTask(const std::string& text) = 0;
    /// "execBooleanTask": the host's answer; false when it failed.
    [[nodiscard]] virtual bool execBooleanTask(const std::string& text) = 0;
};
