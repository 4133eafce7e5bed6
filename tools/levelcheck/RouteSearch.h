#pragma once
// The search for a three-star route through one level, with the game's own code.
//
// Between taps the level is deterministic, so the search works on decisions: the moments the
// character stands where a tap would act. From each decision it tries a tap at every frame of
// the next ride (and no tap at all), each try in a forked copy of the running game, groups the
// frames that end the same way (same object reached, same roses) into timing windows, and goes
// on breadth-first from one tap time in the middle of each window. A route wins when the goal is
// reached with every rose, which records three stars.

#include <string>
#include <vector>

#include "tools/levelcheck/Route.h"

namespace vmq::testing {
class HeadlessApp;
}

struct SearchOptions {
    int maxNodes = 160;       ///< decisions explored per level before giving up
    int maxDepth = 16;        ///< taps per route at most
    double horizon = 10.0;    ///< seconds a single try may run before it counts as stuck
    long seed = 1;            ///< random generator seed of the search
    int seedsForRandom = 10;  ///< seeds a route is replayed with when the level has random rings
    bool trace = false;       ///< print every explored decision and how its tap times end
};

struct LevelVerdict {
    int stage = 0;
    bool solved = false;
    Route route;
    int roses = 0;
    int rosesTotal = 0;
    int randomRings = 0;
    int seedWins = -1;     ///< three-star wins over SearchOptions::seedsForRandom seeds; -1 n/a
    int explored = 0;      ///< decisions explored
    std::string note;      ///< why it failed, or remarks
    std::string underHud;  ///< the objects under the HUD ("; " between); empty when none
};

/// Searches level `stage`. Runs in the calling process, which must hold `app` (its forks
/// build and run the level).
[[nodiscard]] LevelVerdict searchLevel(vmq::testing::HeadlessApp& app, int stage,
                                       const SearchOptions& options);

/// Replays `route` (its frames) with `seed`: true when it wins with three stars; `roses` and
/// `rosesTotal` tell what was collected, `why` what went wrong. Sets the route's length.
[[nodiscard]] bool replayRoute(vmq::testing::HeadlessApp& app, Route& route, long seed,
                               const SearchOptions& options, int& roses, int& rosesTotal,
                               std::string& why);

/// Measures each tap's timing window again: the frames around it at which a tap still ends
/// the same way (same object reached, same roses). Taps that only start a timer stay untimed.
void measureWindows(vmq::testing::HeadlessApp& app, Route& route, long seed,
                    const SearchOptions& options);
