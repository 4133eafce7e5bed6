#pragma once
// How the current attempt at a level stands: still playing, won, or lost and why. Read by the
// game's command line (the "result:" line) and by tests.

#include <string_view>

enum class LevelResult { Playing, Won, Died };

/// Why the character died: fell below the map, left it at a side, touched a gear (or the
/// wrong side of a half gear), was hit by a trap, bat or thrown object, touched a window with
/// a man, or a window with a dog.
enum class DeathCause { None, Fall, Side, Gear, Trap, Window, Dog };

struct LevelOutcome {
    LevelResult result = LevelResult::Playing;
    DeathCause cause = DeathCause::None;
    /// Game time in seconds since the level layer was set up when the result was decided
    /// (0 while playing).
    double decidedAt = 0;
    /// Frames the level layer had run when the result was decided (0 while playing).
    long decidedAtFrame = 0;
};

/// "playing", "won" or "died".
[[nodiscard]] std::string_view resultName(LevelResult r);
/// "fall", "side", "gear", "trap", "window", "dog"; empty for None.
[[nodiscard]] std::string_view causeName(DeathCause c);
