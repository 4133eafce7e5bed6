#pragma once
// The desktop window's starting size: the largest whole multiple of the design size that fits
// inside a share of the usable display area, so the picture is as large as the screen allows
// while every design point stays a whole number of screen points.

#include "engine/base/Math.h"

namespace vmq {

/// Largest k × `design` (k = 1, 2, ...) inside `share` × `usable`; never below `design` itself
/// (a display smaller than the design gets the design size). `usable` in screen points.
[[nodiscard]] Size startingWindowSize(Size design, Size usable, float share = 0.9f);

}  // namespace vmq
