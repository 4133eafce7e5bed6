#pragma once
// A proof run in slices beside the game, in the same thread: the levels it plays live in a
// director world of their own (engine/director/DirectorWorld.h), and while a slice runs the
// level layer's process-wide settings are the proof's: no music or sound, a save in memory
// (a rose picked up in a try is no rose for the player), the proof's random seed and rose
// counts, as the last slice left them. After each slice the game's are back as they were.
//
//   SlicedProof proof(level);
//   // once a frame:
//   if (proof.advance(Clock::now() + 3ms)) show(proof.findings());

#include <memory>
#include <optional>

#include "core/MemorySaveStore.h"
#include "engine/director/DirectorWorld.h"
#include "proof/LevelProver.h"

namespace proof {

class SlicedProof {
  public:
    explicit SlicedProof(std::shared_ptr<const levelplay::OwnLevel> level,
                         const ProofLimits& limits = {});
    ~SlicedProof();
    SlicedProof(const SlicedProof&) = delete;
    SlicedProof& operator=(const SlicedProof&) = delete;

    /// Works until `deadline` or the end; true once the proof has ended.
    bool advance(Clock::time_point deadline);
    [[nodiscard]] float progress() const { return prover_->progress(); }
    [[nodiscard]] const ProofFindings& findings() const { return prover_->findings(); }

  private:
    class Inside;

    MemorySaveStore save_;
    // The level layer's process-wide values as the proof's levels have them between slices.
    std::optional<long> seed_;
    int rosesPlaced_ = 0;
    int rosesTaken_ = 0;
    std::unique_ptr<vmq::DirectorWorld> world_;
    std::unique_ptr<LevelProver> prover_;
};

}  // namespace proof
