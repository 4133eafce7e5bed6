#pragma once
// One attempt at a player's level, run by the game's own level-play layer on the engine of this
// process, seen the way the route search needs it: step a frame, tap, and read where the
// character stands.
//
//   LevelRun run(level, 1);           // a level file's level, random seed 1
//   while (!run.state().decision) run.step();
//   run.tap();
//
// The process's director must be free for it (a headless world of its own: the proof's helper
// process, a test): the run's level scene is pushed on top of whatever runs and taken off again
// when the run ends. One run at a time.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/OwnLevel.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "level/LevelOutcome.h"

class GameFunc;

namespace proof {

constexpr int kFps = 60;

/// Where the character stands and how the attempt is going, after the last frame.
struct RunState {
    /// A tap would do something now: the character stands on a ring, a timer or a belt.
    bool decision = false;
    /// The character is in the air (a launch, an automatic throw, a fall, a swallow).
    bool flying = true;
    LevelResult result = LevelResult::Playing;
    DeathCause cause = DeathCause::None;
    /// Index into LevelRun::places() of the object stood on; -1 in the air.
    int object = -1;
    /// Bit i set: rose i of the level (file order) is still in place.
    uint64_t rosesLeft = 0;
    int rosesTaken = 0;
    /// Standing on a timer that the next tap starts.
    bool timerIdle = false;
    /// Degrees turned per 0.01 s by the rider.
    float rideStep = 0;
    /// The character's rotation, degrees clockwise from up.
    float rotation = 0;
    /// The character's centre, map points.
    vmq::Vec2 at;
};

class LevelRun {
  public:
    /// Where taps go: away from the HUD along the top edge (design points).
    static constexpr float kTapX = 270;
    static constexpr float kTapY = 100;

    /// Builds `level` with the random generator seeded by `seed` and lets its scene enter.
    /// `ok()` is false (and nothing runs) when the level scene cannot be built.
    LevelRun(std::shared_ptr<const levelplay::OwnLevel> level, long seed);
    ~LevelRun();
    LevelRun(const LevelRun&) = delete;
    LevelRun& operator=(const LevelRun&) = delete;

    [[nodiscard]] bool ok() const { return level_ != nullptr; }
    /// One frame of 1/60 s.
    void step();
    /// A tap (down and up) delivered with the next frame, then that frame.
    void tap();
    /// Frames run since the level scene entered.
    [[nodiscard]] long frame() const { return frame_; }
    [[nodiscard]] RunState state() const;
    /// Three stars: the goal reached with every rose.
    [[nodiscard]] bool wonThreeStars() const;

    /// Centres of the objects the character can stand on, as the level built them.
    [[nodiscard]] const std::vector<vmq::Vec2>& places() const { return places_; }
    [[nodiscard]] int roseCount() const { return static_cast<int>(rosesAt_.size()); }
    /// Where the goal window stands.
    [[nodiscard]] vmq::Vec2 goal() const { return goal_; }

  private:
    vmq::RefPtr<vmq::Scene> scene_;
    GameFunc* level_ = nullptr;
    long frame_ = 0;
    std::vector<vmq::Vec2> places_;
    std::vector<const vmq::Node*> placeNodes_;  // parallel to places_, owned by the level
    std::vector<vmq::Vec2> rosesAt_;
    vmq::Vec2 goal_;
};

}  // namespace proof
