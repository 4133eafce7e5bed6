#pragma once
// The whole proof of a player's level: the route search, then the found route played once more
// to draw its trail, then how often a player with a 50 ms timing error wins it with three stars
// and the difficulty that gives. Works in slices like the search (advance(deadline)).
//
//   LevelProver prover(level);
//   while (!prover.advance(Clock::now() + 4ms)) {}
//   const ProofFindings& f = prover.findings();

#include <memory>
#include <string>
#include <vector>

#include "core/OwnLevel.h"
#include "proof/PlayerChance.h"
#include "proof/RouteSearch.h"

namespace proof {

enum class Verdict { Running, Proven, NoRoute, Failed };

struct ProofFindings {
    Verdict verdict = Verdict::Running;
    std::vector<long> tapFrames;   ///< the taps, level frames (see scriptTimeOf)
    std::vector<vmq::Vec2> trail;  ///< the character's centre at every frame of the route
    int narrowestWindowFrames = 0;
    double chance = 0;   ///< three-star wins per try with a 50 ms timing error
    int difficulty = 0;  ///< 1 to 5 from `chance`
    vmq::Vec2 furthest;  ///< NoRoute: the place reached nearest the goal window
    std::string message;
    int explored = 0;    ///< decisions the search explored
    long tries = 0;      ///< levels built and played, the search's and the measure's
    long framesRun = 0;  ///< level frames stepped by the whole proof
};

struct ProofLimits {
    SearchLimits search;
    /// Tries of the chance measure (each a play of the route with timing errors).
    int chanceTries = 100;
    /// The player's timing error, standard deviation, ms.
    int sigmaMs = 50;
};

class LevelProver {
  public:
    explicit LevelProver(std::shared_ptr<const levelplay::OwnLevel> level,
                         const ProofLimits& limits = {});
    ~LevelProver();
    LevelProver(const LevelProver&) = delete;
    LevelProver& operator=(const LevelProver&) = delete;

    /// Works until `deadline` or the end; true once the proof has ended.
    bool advance(Clock::time_point deadline);
    [[nodiscard]] bool finished() const { return findings_.verdict != Verdict::Running; }
    /// 0 to 1, for a progress mark.
    [[nodiscard]] float progress() const;
    [[nodiscard]] const ProofFindings& findings() const { return findings_; }

  private:
    enum class Stage { Search, Trail, Chance };
    void searchEnded();
    void trailEnded();

    std::shared_ptr<const levelplay::OwnLevel> level_;
    ProofLimits limits_;
    Stage stage_ = Stage::Search;
    RouteSearch search_;
    std::unique_ptr<TapTry> trail_;
    std::unique_ptr<PlayerChance> chance_;
    std::vector<RouteTap> route_;
    ProofFindings findings_;
};

}  // namespace proof
