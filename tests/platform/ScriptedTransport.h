#pragma once
// A host for bridge tests: records every text with its method, answers as scripted, and can
// pretend a method is missing.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/HostTransport.h"

namespace bridgetest {

struct SentText {
    std::string method;
    std::string text;
};

class ScriptedTransport final : public HostTransport {
  public:
    std::vector<SentText>* sent;  // owned by the test, so it outlives the transport
    std::map<std::string, std::optional<std::string>> textAnswers;  // by the whole text
    std::map<std::string, bool> booleanAnswers;
    std::set<std::string> missing;  // method names the host lacks

    explicit ScriptedTransport(std::vector<SentText>* sink) : sent(sink) {}

    [[nodiscard]] std::string name() const override { return "scripted"; }
    [[nodiscard]] bool hasMethod(const std::string& method, const std::string&) override {
        return missing.count(method) == 0;
    }
    void execTask(const std::string& text) override { sent->push_back({"execTask", text}); }
    [[nodiscard]] std::optional<std::string> execStringTask(const std::string& text) override {
        sent->push_back({"execStringTask", text});
        auto found = textAnswers.find(text);
        return found == textAnswers.end() ? std::nullopt : found->second;
    }
    [[nodiscard]] bool execBooleanTask(const std::string& text) override {
        sent->push_back({"execBooleanTask", text});
        auto found = booleanAnswers.find(text);
        return found != booleanAnswers.end() && found->second;
    }
};

}  // namespace bridgetest
