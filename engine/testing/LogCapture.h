#pragma once
// Collects the engine log's lines for as long as it lives, so a test can check what was said.
//
//   vmq::testing::LogCapture log;
//   loader.load("broken.plist");
//   EXPECT_TRUE(log.contains("broken.plist"));
//
// Restores the previous sink when destroyed; not copyable.

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"

namespace vmq::testing {

class LogCapture {
  public:
    /// Keeps the lines of level `least` and above (all of them by default).
    explicit LogCapture(LogLevel least = LogLevel::Debug) {
        previous_ = setLogSink([this, least](LogLevel level, std::string_view line) {
            if (level >= least) lines.emplace_back(line);
        });
    }
    ~LogCapture() { setLogSink(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Whether any line holds `text`.
    [[nodiscard]] bool contains(std::string_view text) const { return count(text) > 0; }
    /// How many lines hold `text`.
    [[nodiscard]] int count(std::string_view text) const {
        int n = 0;
        for (const auto& line : lines) n += line.find(text) != std::string::npos;
        return n;
    }
    /// Every line, each ended by a newline (for failure messages).
    [[nodiscard]] std::string all() const {
        std::string s;
        for (const auto& line : lines) s += line + "\n";
        return s;
    }

    std::vector<std::string> lines;

  private:
    LogSink previous_;
};

}  // namespace vmq::testing
