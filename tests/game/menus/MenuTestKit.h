#pragma once
// What the menu tests share: a headless engine with the game's search path, the game's flags
// back at their start values, a host that answers what each test sets (nothing unless told, so
// every optional button stays hidden) and records the commands it gets, and small look-ups.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/asset/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/HeadlessApp.h"
#include "platform/HostTransport.h"

class FakeHost final : public HostTransport {
  public:
    /// Answers of text questions by the name in the question ("getChannel", "open_share").
    std::map<std::string, std::string> texts;
    /// Keys ("announcement", "gameMore") that "isOpen" answers true for.
    std::vector<std::string> open;
    /// Every command text received.
    std::vector<std::string> commands;

    [[nodiscard]] std::string name() const override { return "fake"; }
    [[nodiscard]] bool hasMethod(const std::string&, const std::string&) override { return true; }
    void execTask(const std::string& text) override { commands.push_back(text); }
    [[nodiscard]] std::optional<std::string> execStringTask(const std::string& text) override {
        for (const auto& [key, answer] : texts) {
            if (text.find(key) != std::string::npos) return answer;
        }
        return std::string();
    }
    [[nodiscard]] bool execBooleanTask(const std::string& text) override {
        if (text.find("isOpen") == std::string::npos) return false;
        for (const std::string& key : open) {
            if (text.find(key) != std::string::npos) return true;
        }
        return false;
    }
    [[nodiscard]] int count(const std::string& word) const {
        int n = 0;
        for (const std::string& c : commands) n += c.find(word) != std::string::npos;
        return n;
    }
};

/// Installs a FakeHost for the fixture's life; the game's flags back at their start values.
class MenuTest {
  public:
    MenuTest();
    ~MenuTest();
    vmq::testing::HeadlessApp app;
    FakeHost* host = nullptr;
};

/// A menu test fixture that also knows the visible area, for checks of where things sit.
class MenuScreenTest : public ::testing::Test, public MenuTest {
  protected:
    MenuScreenTest();

    /// Visible width and height, and the visible origin.
    float W = 0;
    float H = 0;
    vmq::Vec2 origin;
};

class selectScene;

/// The level select pushed over an empty screen (kept alive in `below`), as the title pushes
/// it, and one frame run; null when the scene holds no level select.
[[nodiscard]] selectScene* openLevelSelect(vmq::testing::HeadlessApp& app,
                                           vmq::RefPtr<vmq::Scene>& below);

/// True when `sprite` shows the image file whose path ends in `file`.
[[nodiscard]] bool showsFile(const vmq::Sprite* sprite, const std::string& file);
/// True when `sprite` shows the cached frame `frame`.
[[nodiscard]] bool showsFrame(const vmq::Sprite* sprite, const std::string& frame);
/// Number of children of `parent` of the class T.
template <class T>
[[nodiscard]] int childrenOf(const vmq::Node* parent) {
    int n = 0;
    for (vmq::Node* c : parent->children()) n += dynamic_cast<T*>(c) != nullptr;
    return n;
}

/// Expects `node` at (x, y) within a hundredth of a point.
#define EXPECT_AT(node, wantX, wantY)                                 \
    do {                                                              \
        EXPECT_NEAR((node)->getPosition().x, (wantX), 0.01) << #node; \
        EXPECT_NEAR((node)->getPosition().y, (wantY), 0.01) << #node; \
    } while (false)
