#pragma once
// `vmqotl --prove FILE`: proves a level file winnable with three stars, headless, printing the
// report of proof/ProofReport.h on standard output. The editor's check runs it as a helper
// process of the game, so the search never shares a frame with the game it checks for.

#include <string>
#include <string_view>

namespace leveledit {

/// Exit status of a proof that found a three-star route.
inline constexpr int kProofProven = 0;
/// Exit status of a proof that ended without one.
inline constexpr int kProofNoRoute = 4;
/// Exit status for a text that is no playable level, or a level the search could not run.
inline constexpr int kProofFailed = 2;

struct ProofCommandOptions {
    /// Folder that holds res/.
    std::string resourceRoot;
    /// Work in slices of this many ms with a frame's pause between them (as in a browser),
    /// and print how many and the longest; 0 works straight through.
    double sliceMs = 0;
    /// Tries of the chance measure.
    int chanceTries = 100;
};

/// Proves the level file `text` (`name` goes into messages) and prints the report; returns
/// one of the exit statuses above.
[[nodiscard]] int runProofCommand(std::string_view text, std::string_view name,
                                  const ProofCommandOptions& options);

}  // namespace leveledit
