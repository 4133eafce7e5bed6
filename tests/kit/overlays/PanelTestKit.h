#pragma once
// Shared set-up of the panel tests: a headless director, a throw-away save store, a wall clock
// the test sets, small level files written per test (tests/kit/level/WrittenLevel.h), and helpers
// to find and press buttons. `PanelTest` puts the level tests' small pictures in front of res/;
// `BoardTest` shows the game's own assets and adds the boards to a stand-in level scene.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/MemorySaveStore.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/HeadlessApp.h"
#include "level/GameFunc.h"
#include "tests/engine/ScratchDir.h"
#include "tests/kit/core/ScopedRandomLevels.h"
#include "tests/kit/core/ScopedSaveStore.h"
#include "tests/kit/level/ScopedLevelSeed.h"
#include "tests/kit/level/WrittenLevel.h"
#include "tests/kit/stamina/FakeWallClock.h"

namespace paneltest {

using kit::PlacedObject;
using levelplay::ObjectKind;

/// A start window over a slow ring, a rose on the way and the goal to the right (the ride
/// faces the goal about 1 s after landing): a level won with its one rose by a tap then.
std::vector<PlacedObject> winnableLevel();
/// A start window over a gear: the character dies as it falls out of the window.
std::vector<PlacedObject> deadlyLevel();

class PanelTest : public ::testing::Test {
  protected:
    PanelTest() : PanelTest(true) {}
    /// `levelPictures`: the level tests' flat pictures and levels in front of the game's own.
    explicit PanelTest(bool levelPictures);

    /// Pushes a bare scene standing in for the screen a level is started from (the level
    /// select, or the title in extreme mode); returns it.
    vmq::Scene* pushBelow();
    /// Pushes the screen a level is opened from (kept in `below`) and a bare scene standing in
    /// for the level; returns the level stand-in.
    vmq::Scene* openLevelStandIn();
    /// Writes `objects` as level `stage`, builds it and pushes it; one frame runs.
    GameFunc* startLevel(int stage, const std::vector<PlacedObject>& objects);
    /// The level layer of the running scene (null when the top is no level).
    [[nodiscard]] GameFunc* running() const;
    /// The first child of the running scene of type T (panels are direct children).
    template <class T>
    [[nodiscard]] T* panel() const {
        vmq::Scene* s = app.scene();
        if (!s) return nullptr;
        for (vmq::Node* n : s->children()) {
            if (auto* p = dynamic_cast<T*>(n)) return p;
        }
        return nullptr;
    }
    template <class T>
    [[nodiscard]] int count() const {
        int n = 0;
        if (vmq::Scene* s = app.scene()) {
            for (vmq::Node* c : s->children()) n += dynamic_cast<T*>(c) ? 1 : 0;
        }
        return n;
    }
    /// Taps the centre of `node` on screen.
    void tapOn(vmq::Node* node);
    /// Advances whole frames until `done` or `limit` seconds; true if it held.
    bool advanceUntil(const std::function<bool()>& done, double limit) {
        return app.advanceUntil(done, limit);
    }
    /// Sets the stored remaining time as a running clock leaves it, with the saved date now.
    void storeClock(int countmin, int countsec);
    /// True when `sprite` shows the sheet frame `name`.
    [[nodiscard]] static bool shows(const vmq::Sprite* sprite, const char* name) {
        return sprite && sprite->getSpriteFrame().get() ==
                             vmq::SpriteFrameCache::instance().getSpriteFrame(name);
    }
    [[nodiscard]] float W() const { return vmq::Director::instance().visibleSize().width; }
    [[nodiscard]] float H() const { return vmq::Director::instance().visibleSize().height; }

    vmq::testing::HeadlessApp app;
    MemorySaveStore store;
    const kit::ScopedSaveStore currentStore{store};
    kit::ScopedWallClock wall;
    kit::ScopedLevelSeed levelSeed{99};
    kit::ScopedRandomLevels randomLevels{99};
    coretest::ScratchDir scratch;
    /// This test's own folder, in front of the search path (removed with the test).
    const std::filesystem::path folder = scratch.dir();
    vmq::Scene* below = nullptr;
};

/// The boards over the game's own pictures (no level test pictures in front).
class BoardTest : public PanelTest {
  protected:
    BoardTest() : PanelTest(false) {}
};

}  // namespace paneltest
