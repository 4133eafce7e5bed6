#pragma once
// The engine's debug log: one line per call, to stderr, with a level prefix.
// Tests can capture lines through setLogSink.

#include <fmt/format.h>
#include <functional>
#include <string>
#include <string_view>

namespace vmq {

enum class LogLevel { Debug, Info, Warning, Error };

/// Receives every finished log line. The default sink writes "[level] text" to stderr.
using LogSink = std::function<void(LogLevel, std::string_view)>;

/// Replaces the sink (nullptr restores the default). Returns the previous one.
LogSink setLogSink(LogSink sink);

/// Lines below this level are dropped (default Info; VMQ_LOG=debug lowers it).
void setLogLevel(LogLevel level);

void logLine(LogLevel level, std::string_view text);

template <class... Args>
void logDebug(fmt::format_string<Args...> fmt, Args&&... args) {
    logLine(LogLevel::Debug, fmt::format(fmt, std::forward<Args>(args)...));
}
template <class... Args>
void logInfo(fmt::format_string<Args...> fmt, Args&&... args) {
    logLine(LogLevel::Info, fmt::format(fmt, std::forward<Args>(args)...));
}
template <class... Args>
void logWarning(fmt::format_string<Args...> fmt, Args&&... args) {
    logLine(LogLevel::Warning, fmt::format(fmt, std::forward<Args>(args)...));
}
template <class... Args>
void logError(fmt::format_string<Args...> fmt, Args&&... args) {
    logLine(LogLevel::Error, fmt::format(fmt, std::forward<Args>(args)...));
}

}  // namespace vmq
