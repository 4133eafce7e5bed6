#pragma once
// Collects the engine log's lines while a test runs.

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace vmqtest {

class LogCapture {
  public:
    LogCapture() {
        previous_ = vmq::setLogSink(
            [this](vmq::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { vmq::setLogSink(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] bool contains(std::string_view text) const {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    [[nodiscard]] std::string all() const {
        std::string s;
        for (const auto& l : lines) s += l + "\n";
        return s;
    }

    std::vector<std::string> lines;

  private:
    vmq::LogSink previous_;
};

}  // namespace vmqtest
