#pragma once
// What the menu tests share: a headless engine with the game's search path, the game's flags
// back at their start values, a host that answers what each test sets (nothing unless told, so
// every optional button stays hidden) and records the commands it gets, and small look-ups.

#include <gtest/gtest.h>

#include <string>

#include "engine/asset/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/HeadlessApp.h"
#include "tests/kit/platform/FakeHost.h"

/// A fake host installed for the fixture's life (it answers nothing unless told); the game's
/// flags back at their start values.
class MenuTest {
  public:
    MenuTest();
    vmq::testing::HeadlessApp app;
    kit::ScopedFakeHost host;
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
