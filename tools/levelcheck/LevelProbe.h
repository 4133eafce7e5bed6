#pragma once
// One attempt at a level, run by the game's own level-play layer on the headless engine, seen
// the way the route search needs it: step a frame, tap, and read where the character stands.
//
//   vmq::testing::HeadlessApp app({VMQ_SOURCE_DIR});
//   LevelProbe probe(app, 7, 1);      // level 7, random seed 1
//   while (!probe.state().decision) probe.step();
//   probe.tap();
//
// A probe lives inside one HeadlessApp; it is cheap to clone by fork(): the search forks the
// process at a decision and lets each child try one tap time.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Node.h"
#include "level/LevelOutcome.h"
#include "proof/LevelRun.h"

class GameFunc;
namespace vmq::testing {
class HeadlessApp;
}

/// Where the character stands and how the attempt is going, after the last frame: what the
/// game's own proof reads of a level (`object` indexes LevelProbe::objects()).
using ProbeState = proof::RunState;

/// An object the character can stand on, as the level built it.
struct StandPlace {
    std::string kind;  ///< "normal", "jump", "timer", "half gear", "TNT", "stealth", "conveyor"
    vmq::Vec2 at;      ///< centre when the level was built
};

class LevelProbe {
  public:
    /// Where taps go: away from the HUD along the top edge (design points).
    static constexpr float kTapX = 270;
    static constexpr float kTapY = 100;

    /// Builds level `stage` with the random generator seeded by `seed` and runs it in `app`.
    LevelProbe(vmq::testing::HeadlessApp& app, int stage, long seed);

    /// One frame of 1/60 s.
    void step();
    /// A tap (down and up) delivered with the next frame, then that frame.
    void tap();
    /// Frames run since the level scene started.
    [[nodiscard]] long frame() const { return frame_; }
    [[nodiscard]] ProbeState state() const;

    [[nodiscard]] const std::vector<StandPlace>& objects() const { return places_; }
    [[nodiscard]] int roseCount() const { return static_cast<int>(rosesAt_.size()); }
    [[nodiscard]] int randomRingCount() const;
    [[nodiscard]] GameFunc& level() const { return *level_; }

  private:
    void collectPlaces();

    vmq::testing::HeadlessApp& app_;
    GameFunc* level_ = nullptr;
    long frame_ = 0;
    std::vector<StandPlace> places_;
    std::vector<const vmq::Node*> placeNodes_;  // parallel to places_, owned by the level
    std::vector<vmq::Vec2> rosesAt_;
};
