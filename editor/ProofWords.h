#pragma once
// What the editor tells the player about a level's check and its sharing, as lines of text:
// the one place for these words, so the board, the log and the tests read the same.

#include <string>
#include <string_view>
#include <vector>

#include "editor/LevelProof.h"

namespace leveledit {

/// Frames of 1/60 s as whole milliseconds.
[[nodiscard]] int framesToMs(int frames);

/// The answer of a check, one or two lines:
///   Proven   "proven: 6 taps, narrowest window 117 ms" / "difficulty 3 of 5"
///   NoRoute  "no route found" / its message (where it got furthest)
///   Failed   "cannot check the level" / its message
///   Running  "checking ... 42%" (`progress` 0 to 1)
[[nodiscard]] std::vector<std::string> proofLines(const ProofOutcome& outcome, float progress);

/// Why a level cannot be shared now: `checking` while a check runs, else by the last answer
/// (Running: never checked since the last change).
[[nodiscard]] std::string shareRefusal(const ProofOutcome& last, bool checking);

/// `text` cut into lines of at most `width` characters (a code or a link has no spaces).
[[nodiscard]] std::vector<std::string> wrapped(std::string_view text, std::size_t width);

}  // namespace leveledit
