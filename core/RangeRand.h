#pragma once
// Random offsets for the screen shake, drawn from the game's random source (gameRandom()).
// Nothing here seeds it: the level layer seeds it when it is built.

/// Uniform in [min, max]: (max − min) × r + min in single precision,
/// r = gameRandom().nextLong() / 2^31.
/// fgRangeRand(a, a) is a.
[[nodiscard]] float fgRangeRand(float min, float max);
