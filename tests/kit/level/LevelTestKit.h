#pragma once
// Shared set-up of the level-play tests: a headless director, a throw-away save store, the
// flat-colour fixture pictures and levels in front of res/, level files written from a list of
// objects (tests/kit/level/WrittenLevel.h) into the test's own folder, and helpers that step
// time or set the character up by hand.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/MemorySaveStore.h"
#include "engine/testing/HeadlessApp.h"
#include "level/GameFunc.h"
#include "level/LevelObject.h"
#include "tests/engine/ScratchDir.h"
#include "tests/kit/core/ScopedSaveStore.h"
#include "tests/kit/level/ScopedLevelSeed.h"
#include "tests/kit/level/WrittenLevel.h"

namespace leveltest {

using kit::PlacedObject;
using levelplay::ObjectKind;

/// The start window of the play tests' written levels: top middle of the map, half size, so
/// the character is scale 0.5 on its 60 × 80 picture.
inline const PlacedObject kStart{
    .kind = ObjectKind::StartWindow, .x = 540, .y = 590, .scale = 0.5f};
/// A tap well away from the HUD's corners, in design points.
inline constexpr float kTapX = 270, kTapY = 150;

class LevelTest : public ::testing::Test {
  protected:
    LevelTest();

    /// Builds, sets up and runs the level scene of `stage`.
    GameFunc* start(int stage);
    /// Writes `objects` as tmx/stage<stage>.tmx into this test's own folder, then starts it.
    GameFunc* startWith(int stage, const std::vector<PlacedObject>& objects);
    /// Stops every motion of the character and puts it, visible, at (x, y): a clean start for
    /// checks that set the state up by hand.
    void holdAt(GameFunc* g, float x, float y);
    /// Pops the running level scene (for table checks that build one level per row).
    void leave();
    /// Advances whole frames until `done` holds or `limit` seconds have passed; true if it held.
    bool advanceUntil(const std::function<bool()>& done, double limit) {
        return app.advanceUntil(done, limit);
    }
    /// The level layer of the running scene.
    [[nodiscard]] GameFunc* running() const;

    vmq::testing::HeadlessApp app;
    MemorySaveStore store;
    const kit::ScopedSaveStore currentStore{store};
    kit::ScopedLevelSeed levelSeed{1234};
    coretest::ScratchDir scratch;
    /// This test's own folder, in front of the search path (removed with the test).
    const std::filesystem::path folder = scratch.dir();
};

}  // namespace leveltest
