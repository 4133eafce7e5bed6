#pragma once
// How often a person wins a level with three stars: the level played through the game's own
// code the way a player does it, many times, with a human timing error.
//
// The player follows the proven route as a plan of places (which object to reach next, with
// which roses), not as fixed times. At each landing on a place of the plan they aim the tap the
// way the route launched from there (on a turning ride, the moment the character faces the
// route's launch direction; elsewhere, the route's own wait after the landing) and tap off by a
// normal timing error; play goes on from wherever that lands. A landing on a place the plan does
// not know, or with other roses than the plan's, has lost the three stars.
//
// The route is played once first for its plan; then each try plays the level once from its
// start. All of it in slices (advance(deadline)).

#include <cstdint>
#include <memory>
#include <vector>

#include "core/OwnLevel.h"
#include "proof/RouteSearch.h"

namespace proof {

/// One place of the plan: where the character stands, and what the route does from there.
struct PlanStep {
    int object = -1;
    uint64_t rosesLeft = 0;
    bool wait = false;   ///< the route does not tap here: a blast or a belt carries it on
    int offset = 0;      ///< frames from the landing to the route's tap
    float rotation = 0;  ///< the character's direction at the route's tap
};

class PlayerChance {
  public:
    /// `taps`: a three-star route of `level`, played once first to find its plan of places
    /// (no tries at all when it does not win with three stars).
    PlayerChance(std::shared_ptr<const levelplay::OwnLevel> level, long seed,
                 std::vector<long> taps, int sigmaMs, int tries);
    ~PlayerChance();
    PlayerChance(const PlayerChance&) = delete;
    PlayerChance& operator=(const PlayerChance&) = delete;

    /// Plays tries until `deadline` or the last; true once every try has been played.
    bool advance(Clock::time_point deadline);
    [[nodiscard]] int tries() const { return tries_; }
    [[nodiscard]] int played() const { return played_; }
    [[nodiscard]] int threeStars() const { return threeStars_; }
    /// Three-star wins per try so far (0 before the first).
    [[nodiscard]] double chance() const;
    [[nodiscard]] long framesRun() const { return framesRun_; }

  private:
    struct Play;
    struct PlanRecorder;
    bool stepPlay();

    std::shared_ptr<const levelplay::OwnLevel> level_;
    long seed_;
    std::vector<PlanStep> plan_;
    double sigmaFrames_;
    int tries_;
    int played_ = 0;
    int threeStars_ = 0;
    long framesRun_ = 0;
    std::unique_ptr<PlanRecorder> recorder_;
    std::unique_ptr<Play> play_;
};

/// Difficulty 1 (easy) to 5 (hard) of a level that a player with a 50 ms timing error wins
/// with three stars `chance` of the time.
[[nodiscard]] int difficultyOf(double chance);

}  // namespace proof
