#pragma once
// How often a person wins a level: the level played through the game's own code the way a
// player does it, many times, with human timing error.
//
// The player follows the level's committed three-star route as a plan of places (which object
// to reach next, with which roses), not as fixed times. At each landing the timing window is
// measured from the state the character is actually in: the contiguous run of tap frames,
// counted from that landing, whose tap reaches the plan's next place (or wins, on the last tap)
// with the outcome still aimed at. The tap goes at the window's middle moved by a normal timing
// error, and play goes on from wherever it lands. Every distinct tap frame is played once, in a
// fork, for all the tries that drew it, so the tries share the game's work.
//
//   DifficultyOptions o;  o.tries = 500;
//   DifficultyResult r = measureDifficulty(app, route, 50, o);   // σ = 50 ms
//   r.threeStars / double(r.tries)

#include <string>
#include <vector>

#include "tools/levelcheck/Route.h"

namespace vmq::testing {
class HeadlessApp;
}

struct DifficultyOptions {
    int tries = 500;        ///< plays per level and timing error
    long seed = 1;          ///< the level's random seed and the timing errors' seed
    double horizon = 10.0;  ///< seconds a tap may take to reach a place before it counts as lost
};

struct DifficultyResult {
    int stage = 0;
    int sigmaMs = 0;
    int tries = 0;
    int threeStars = 0;  ///< tries that won with three stars
    int wins = 0;        ///< tries that won at all
    int windows = 0;     ///< timing windows measured (the work done)
    std::string note;    ///< why nothing could be measured
};

/// Plays level `route.stage` `options.tries` times with a normal timing error of `sigmaMs`
/// (standard deviation, ms). Runs in the calling process, which must hold `app`; it forks.
[[nodiscard]] DifficultyResult measureDifficulty(vmq::testing::HeadlessApp& app, const Route& route,
                                                 int sigmaMs, const DifficultyOptions& options);
