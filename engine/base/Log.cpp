/*
 * Filters each line by a threshold, then passes it to the installed sink or, when that is empty,
 * to stderr. Sink and threshold are process-wide state without locking.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vmq {
namespace {

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

LogLevel initialLevel() {
    const char* env = std::getenv("VMQ_LOG");
    if (env && std::strcmp(env, "debug") == 0) return LogLevel::Debug;
    return LogLevel::Info;
}

// A function-local static is built on first use, so logging works even from other files' static
// initialisers.
LogSink& sink() {
    static LogSink s;
    return s;
}
// VMQ_LOG is read once, on the first call; setLogLevel then overrides it.
LogLevel& threshold() {
    static LogLevel l = initialLevel();
    return l;
}

}  // namespace

LogSink setLogSink(LogSink s) {
    LogSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

void setLogLevel(LogLevel level) {
    threshold() = level;
}

void logLine(LogLevel level, std::string_view text) {
    if (level < threshold()) return;
    if (sink()) {
        sink()(level, text);
        return;
    }
    // A string_view need not end in a zero byte, so its length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()),
                 text.data());
}

}  // namespace vmq
