#pragma once
// Set-up shared by the level conformance checks: a headless director, an in-memory save, the
// flat-colour pictures of fixtures/ in front of res/, and level files written from a list of
// objects into the check's own folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/MemorySaveStore.h"
#include "engine/testing/HeadlessApp.h"
#include "level/GameFunc.h"

namespace conformance {

/// One object of a written level; (x, y) as the level designer sees it (origin bottom-left,
/// before the lowering of levels up to 45).
struct Obj {
    int type = 0;
    float x = 0, y = 0;
    float scale = 1;
    float rotatetime = 0;
    bool left = false;
    int angle = 0;
    float tw = 0, th = 0, mx = 0, my = 0, mt = 0;
};

/// A tiled map of 1080 × 608 points whose group "object" holds `objects` with all thirteen keys.
[[nodiscard]] std::string levelXml(const std::vector<Obj>& objects);

class Conformance : public ::testing::Test {
  protected:
    Conformance();
    ~Conformance() override;

    /// Writes `objects` as tmx/stage<stage>.tmx, builds the level scene, runs it one frame.
    GameFunc* play(int stage, const std::vector<Obj>& objects);
    /// Builds and runs the level scene of `stage` from whatever file the search paths find.
    GameFunc* playFile(int stage);
    /// Stops every motion of the character and puts it, visible, at (x, y): a clean start for
    /// checks that set the state up by hand.
    void holdAt(GameFunc* g, float x, float y);
    /// Steps frames of 1/60 s until `done` holds or `limit` seconds have passed.
    bool advanceUntil(const std::function<bool()>& done, double limit);
    /// Pops the running level scene (for table checks that build one level per row).
    void leave();

    vmq::testing::HeadlessApp app;
    MemorySaveStore store;
    std::filesystem::path folder;
};

}  // namespace conformance
