#pragma once
// The scroll offset that keeps the character as near the middle of the screen as the map
// edges allow. A level point (x, y) shows at screen point (x + ox, y + oy).

#include "engine/base/Math.h"

namespace levelplay {

/// Offset along one axis for the character at `pos`, a view of `view` points and a map of
/// `map` points; `current` is kept when no rule applies (a position that is not a number).
/// Centred when view/2 ≤ pos ≤ map − view/2; 0 left of that; view − map right of it (the
/// right-hand clamp wins for a map narrower than the view).
[[nodiscard]] float cameraAxisOffset(float pos, float view, float map, float current);

/// Both axes at once.
[[nodiscard]] vmq::Vec2 cameraOffset(vmq::Vec2 pos, vmq::Size view, vmq::Size map,
                                     vmq::Vec2 current);

}  // namespace levelplay
