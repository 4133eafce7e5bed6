#pragma once
// A host for tests of everything that talks to the host component through JniUtil: it records
// every text with its method, answers as the test scripts it, and can pretend a method is
// missing. ScopedFakeHost makes one the game's host for as long as it lives.
//
//   kit::ScopedFakeHost host;                 // JniUtil's transport until the end of the scope
//   host->textAnswers["getChannel"] = "play";  // any question that holds "getChannel"
//   screen->pressShare();
//   EXPECT_EQ(host->countCommands("share"), 1);

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/HostTransport.h"
#include "platform/JniUtil.h"

namespace kit {

/// One text the game sent, with the transport method it came through.
struct SentText {
    std::string method;  ///< "execTask", "execStringTask" or "execBooleanTask"
    std::string text;
};

class FakeHost final : public HostTransport {
  public:
    /// Every text received, in order.
    std::vector<SentText> sent;
    /// Answers of text questions. A key answers every question that holds it: a whole question
    /// text, or a word of it ("getChannel", "open_share"); the first such key in key order wins.
    /// A question no key matches gets no answer (as a host answering null).
    std::map<std::string, std::optional<std::string>> textAnswers;
    /// Answers of yes/no questions, matched as textAnswers are; false when no key matches.
    std::map<std::string, bool> booleanAnswers;
    /// Method names the host lacks ("execBooleanTask"); JniUtil then never calls them.
    std::set<std::string> missing;

    [[nodiscard]] std::string name() const override { return "fake"; }
    [[nodiscard]] bool hasMethod(const std::string& method, const std::string&) override {
        return missing.count(method) == 0;
    }
    void execTask(const std::string& text) override { sent.push_back({"execTask", text}); }
    [[nodiscard]] std::optional<std::string> execStringTask(const std::string& text) override {
        sent.push_back({"execStringTask", text});
        const auto* answer = matching(textAnswers, text);
        return answer ? *answer : std::nullopt;
    }
    [[nodiscard]] bool execBooleanTask(const std::string& text) override {
        sent.push_back({"execBooleanTask", text});
        const bool* answer = matching(booleanAnswers, text);
        return answer && *answer;
    }

    /// How many commands (execTask texts) hold `word`.
    [[nodiscard]] int countCommands(const std::string& word) const {
        int n = 0;
        for (const SentText& s : sent) {
            n += s.method == "execTask" && s.text.find(word) != std::string::npos;
        }
        return n;
    }

  private:
    template <class Answer>
    static const Answer* matching(const std::map<std::string, Answer>& answers,
                                  const std::string& text) {
        for (const auto& [key, answer] : answers) {
            if (text.find(key) != std::string::npos) return &answer;
        }
        return nullptr;
    }
};

/// Installs a new FakeHost as JniUtil's transport and takes it away again (no host) when it
/// goes, whatever the test did in between. Reach the host through -> or host().
class ScopedFakeHost {
  public:
    ScopedFakeHost() {
        auto owned = std::make_unique<FakeHost>();
        host_ = owned.get();
        JniUtil::setTransport(std::move(owned));
    }
    ~ScopedFakeHost() { JniUtil::setTransport(nullptr); }
    ScopedFakeHost(const ScopedFakeHost&) = delete;
    ScopedFakeHost& operator=(const ScopedFakeHost&) = delete;

    /// The installed host (JniUtil owns it; valid while this guard lives and no other
    /// transport was set).
    [[nodiscard]] FakeHost& host() const { return *host_; }
    FakeHost* operator->() const { return host_; }

  private:
    FakeHost* host_ = nullptr;
};

}  // namespace kit
