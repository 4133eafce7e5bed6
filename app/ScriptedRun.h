#pragma once
// Drives a run from an input script: before each frame it queues the events that are due (so
// they are dispatched, and acted on, in that same frame), follows the level being played, and
// says when an unattended run is over. At the end it gives the "result:" line.
//
//   ScriptedRun run(std::move(script), /*autoStop=*/true);
//   app.setFrameHook([&](uint64_t, double t) { run.beforeFrame(t); });
//   ... app.run(delegate) ...
//   fmt::print("{}\n", run.resultLine());

#include <optional>
#include <string>

#include "app/InputScript.h"
#include "engine/base/Ref.h"
#include "level/LevelOutcome.h"

class GameFunc;

class ScriptedRun {
  public:
    /// Seconds an unattended run goes on after the level is decided (the end animation).
    static constexpr double kAfterDecision = 3.0;
    /// Seconds an unattended run goes on after its last event while the level is undecided.
    static constexpr double kAfterLastEvent = 10.0;

    /// `autoStop`: end the director once the level is decided (+3 s) or 10 s after the last
    /// event, whichever comes first.
    ScriptedRun(InputScript script, bool autoStop);

    /// Call before each frame with the game time at its start (seconds).
    void beforeFrame(double now);

    /// "result: ..." for the level being played; in extreme mode, where an arrival chains the
    /// next level, for the last level decided while the current one is still undecided.
    [[nodiscard]] std::string resultLine() const;

    /// The outcome that resultLine reports.
    [[nodiscard]] LevelOutcome outcome() const;

  private:
    struct Report {
        LevelOutcome outcome;
        int got = 0;
        int placed = 0;
        int stage = 0;
        std::string ownStarsKey;  ///< an own level's stars key; empty for one of the 48
    };
    void follow(double now);
    /// Holds the frame (real time, at most `mostSeconds`) while the editor's check runs.
    void waitForCheck(double mostSeconds);
    [[nodiscard]] Report current() const;

    InputScript script_;
    bool autoStop_;
    vmq::Weak<GameFunc> level_;
    std::optional<Report> lastDecided_;
    const GameFunc* decidedLayer_ = nullptr;
    std::optional<double> decidedAt_;
};
