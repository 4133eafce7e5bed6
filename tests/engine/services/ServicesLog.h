#pragma once
// Collects the engine log's lines while a services test runs.

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"

namespace vmqtest {

class ServicesLog {
  public:
    ServicesLog() {
        previous_ = vmq::setLogSink(
            [this](vmq::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    ~ServicesLog() { vmq::setLogSink(previous_); }
    ServicesLog(const ServicesLog&) = delete;
    ServicesLog& operator=(const ServicesLog&) = delete;

    [[nodiscard]] int count(std::string_view text) const {
        int n = 0;
        for (const auto& line : lines) n += line.find(text) != std::string::npos;
        return n;
    }

    std::vector<std::string> lines;

  private:
    vmq::LogSink previous_;
};

}  // namespace vmqtest
