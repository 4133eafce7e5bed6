/*
 * Runs a LevelProver beside the game by swapping process-wide state around each entry. Both
 * advance() and the destructor hold an Inside guard: it remembers the game's save store, sound
 * flags, random seed and rose counts, puts in the proof's, and on leaving carries the proof's seed
 * and counts back into the SlicedProof. The next slice therefore resumes with the values the last
 * one left.
 */
#include "proof/SlicedProof.h"

#include <optional>

#include "core/RoseCount.h"
#include "core/SaveStore.h"
#include "core/TitleFlags.h"
#include "level/GameFunc.h"

namespace proof {

/// The proof's world and settings for as long as it lives; the game's again after.
class SlicedProof::Inside {
  public:
    // The initialiser list reads the game's values, so it must stay ahead of the body, which
    // overwrites them.
    explicit Inside(SlicedProof& proof)
        : proof_(proof),
          visit_(*proof.world_),
          save_(&currentSaveStore()),
          music_(TitleFlags::MusicOn),
          effects_(TitleFlags::EffectOn),
          seed_(GameFunc::randomSeed()),
          placed_(RoseCount::rosenum),
          taken_(RoseCount::getrose) {
        setCurrentSaveStore(&proof.save_);
        TitleFlags::MusicOn = false;
        TitleFlags::EffectOn = false;
        GameFunc::setRandomSeed(proof.seed_);
        RoseCount::rosenum = proof.rosesPlaced_;
        RoseCount::getrose = proof.rosesTaken_;
    }
    ~Inside() {
        // The proof's seed and counts are read out first, because the lines below overwrite them.
        proof_.seed_ = GameFunc::randomSeed();
        proof_.rosesPlaced_ = RoseCount::rosenum;
        proof_.rosesTaken_ = RoseCount::getrose;
        setCurrentSaveStore(save_);
        TitleFlags::MusicOn = music_;
        TitleFlags::EffectOn = effects_;
        GameFunc::setRandomSeed(seed_);
        RoseCount::rosenum = placed_;
        RoseCount::getrose = taken_;
    }
    Inside(const Inside&) = delete;
    Inside& operator=(const Inside&) = delete;

  private:
    SlicedProof& proof_;
    vmq::DirectorWorld::Visit visit_;
    SaveStore* save_;
    bool music_;
    bool effects_;
    std::optional<long> seed_;
    int placed_;
    int taken_;
};

SlicedProof::SlicedProof(std::shared_ptr<const levelplay::OwnLevel> level,
                         const ProofLimits& limits)
    : world_(std::make_unique<vmq::DirectorWorld>()),
      prover_(std::make_unique<LevelProver>(std::move(level), limits)) {}

SlicedProof::~SlicedProof() {
    // Whatever level a try left standing goes inside the world it was built in.
    {
        // This guard must end before world_ is reset, since its visit refers to that world.
        const Inside in(*this);
        prover_.reset();
    }
    world_.reset();
}

bool SlicedProof::advance(Clock::time_point deadline) {
    const Inside in(*this);
    return prover_->advance(deadline);
}

}  // namespace proof
