#pragma once
// The proof that a player's level can be won with three stars: the level checker's route
// search, run inside the game on the level's own file, and what it found.
//
//   leveledit::ProofRunner runner;
//   runner.start(draft.fileText());
//   // once a frame, on the main thread:
//   runner.tick();
//   if (runner.finished()) show(runner.outcome());
//
// The search runs beside the game: it never holds a frame for more than a few milliseconds.

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace leveledit {

enum class ProofVerdict {
    Running,  ///< not finished (or never started)
    Proven,   ///< a three-star route was found
    NoRoute,  ///< the search ended without one
    Failed,   ///< the level could not be searched at all (see message)
};

struct ProofOutcome {
    ProofVerdict verdict = ProofVerdict::Running;
    /// Proven: the route's taps, in frames (1/60 s) from the level's start: each tap goes with
    /// the frame that follows that many level frames (a --script taps it at (frame - 0.5) / 60
    /// seconds).
    std::vector<int> tapFrames;
    /// Proven: the character's centre at every frame of the route, map points as the level
    /// layer places things (x right, y up from the map's bottom edge), from the level's start.
    std::vector<vmq::Vec2> trail;
    /// Proven: the narrowest timing window of the route's taps, frames.
    int narrowestWindowFrames = 0;
    /// Proven: three-star wins per try for a player with 50 ms timing error (0…1).
    double chance = 0;
    /// Proven: 1 (easy) to 5 (hard), from `chance`.
    int difficulty = 0;
    /// NoRoute: where the search got furthest, map points.
    vmq::Vec2 furthest;
    /// NoRoute and Failed: what to tell the player.
    std::string message;
};

class ProofRunner {
  public:
    /// The program (and its arguments) that proves a level file given on its standard input,
    /// printing its findings: the game itself with `--prove -` on the desktop. Set once at
    /// start-up; without one every proof fails, saying the check is not available.
    static void setHelperCommand(std::vector<std::string> command);

    ProofRunner();
    ~ProofRunner();
    ProofRunner(const ProofRunner&) = delete;
    ProofRunner& operator=(const ProofRunner&) = delete;

    /// Starts proving the level file `levelFile` (its text), dropping any search under way.
    void start(std::string levelFile);
    /// Drops the search under way; the outcome goes back to Running with nothing found.
    void cancel();
    /// Lets the search move on; called once a frame on the main thread.
    void tick();

    [[nodiscard]] bool running() const;
    [[nodiscard]] bool finished() const;
    /// How far the search has come, 0 to 1, for a progress mark.
    [[nodiscard]] float progress() const;
    [[nodiscard]] const ProofOutcome& outcome() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace leveledit
