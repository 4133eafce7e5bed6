#pragma once
// Shared set-up of the board conformance checks: a headless director with the game's own
// assets, a throw-away store, a wall clock that stands still, and a stand-in level scene (a
// bare scene over another bare scene) that the boards are added to.

#include <gtest/gtest.h>

#include "app/MemorySaveStore.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/HeadlessApp.h"
#include "stamina/WallClock.h"

namespace conformance {

class StillClock final : public WallClock {
  public:
    [[nodiscard]] LocalTime now() const override { return at; }
    LocalTime at{2026, 7, 1, 9, 30, 0};
};

class BoardTest : public ::testing::Test {
  protected:
    BoardTest();
    ~BoardTest() override;

    /// Pushes the screen a level is opened from and a bare scene standing in for the level;
    /// returns the level stand-in.
    vmq::Scene* openLevelStandIn();
    /// Stores a remaining time as a running clock leaves it, with the full-save date now.
    void storeClock(int countmin, int countsec);
    /// Taps the centre of `node` on screen, then one frame.
    void tapOn(vmq::Node* node);
    /// True when `sprite` shows the sheet frame `name`.
    [[nodiscard]] static bool shows(const vmq::Sprite* sprite, const char* name) {
        return sprite && sprite->getSpriteFrame().get() ==
                             vmq::SpriteFrameCache::instance().getSpriteFrame(name);
    }
    [[nodiscard]] float W() const { return vmq::Director::instance().visibleSize().width; }
    [[nodiscard]] float H() const { return vmq::Director::instance().visibleSize().height; }

    vmq::testing::HeadlessApp app;
    MemorySaveStore store;
    StillClock wall;
    vmq::Scene* below = nullptr;
};

}  // namespace conformance
