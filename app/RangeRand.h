#pragma once
// Random offsets for the screen shake, drawn from the process-wide C library generator
// (lrand48). Nothing here seeds it: the level layer seeds it with srand48 when it is built.

/// Uniform in [min, max]: (max − min) × r + min in single precision, r = lrand48() / 2^31.
/// fgRangeRand(a, a) is a.
[[nodiscard]] float fgRangeRand(float min, float max);
