#pragma once
// Collects the engine log's lines while a bridge test runs.

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"

namespace bridgetest {

class BridgeLog {
  public:
    BridgeLog() {
        previous_ = vmq::setLogSink(
            [this](vmq::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    ~BridgeLog() { vmq::setLogSink(previous_); }
    BridgeLog(const BridgeLog&) = delete;
    BridgeLog& operator=(const BridgeLog&) = delete;

    [[nodiscard]] int count(std::string_view text) const {
        int n = 0;
        for (const auto& line : lines) n += line.find(text) != std::string::npos;
        return n;
    }

    std::vector<std::string> lines;

  private:
    vmq::LogSink previous_;
};

}  // namespace bridgetest
