#pragma once
// What a level's check found, kept in the save for exactly the file it proved: a proven level
// stays proven when the player leaves the editor and comes back, and any change to the file
// (a new checksum) leaves it unproven. The level file itself carries no proof, so it stays the
// game's own format and a level that arrives from elsewhere is proved again here.
//
//   recordProof(currentSaveStore(), draft.file(), runner.outcome());
//   if (const auto proof = storedProof(currentSaveStore(), draft.file())) allowSharing();
//
// The value under savedkey::kOwnProofPrefix + checksum reads
//   "taps=206,269,436;window=7;chance=4321;difficulty=3"
// (tap frames from the level's start, the narrowest window in frames, the chance of a player
// with 50 ms timing error in ten thousandths, the difficulty 1 to 5).

#include <optional>
#include <string>
#include <string_view>

#include "editor/LevelProof.h"

class SaveStore;

namespace leveledit {

/// The save key of the proof of the level file `levelFile`.
[[nodiscard]] std::string proofKey(std::string_view levelFile);

/// Keeps `outcome` as the proof of `levelFile` when it is Proven (a route may hold no tap at
/// all); any other verdict writes nothing. True when it was kept.
bool recordProof(SaveStore& store, std::string_view levelFile, const ProofOutcome& outcome);

/// The kept proof of `levelFile`, verdict Proven and no trail (that is not kept); nothing when
/// the file was never proven, or when the kept value is damaged (then the log says so, and the
/// level is treated as unproven).
[[nodiscard]] std::optional<ProofOutcome> storedProof(const SaveStore& store,
                                                      std::string_view levelFile);

/// The stored form of a proven outcome, and back (nothing, with `error` saying what was
/// expected, for any other text).
[[nodiscard]] std::string proofText(const ProofOutcome& outcome);
[[nodiscard]] std::optional<ProofOutcome> parseProofText(std::string_view text, std::string& error);

}  // namespace leveledit
