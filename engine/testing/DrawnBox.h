#pragma once
// Where a node shows on screen, for layout checks: its content rectangle, for a sprite the
// box of its visible pixels (alpha above a small threshold), for a label the box of its glyph
// pictures, taken through the node's transform to world space (design points on screen for a
// running scene).

#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Node.h"

namespace vmq::testing {

/// The node's content rectangle on screen (axis-aligned around its transformed corners).
[[nodiscard]] Rect screenBox(const Node* node);
/// For a sprite, the box of its visible pixels on screen (a sprite with no pixels, such as a
/// blank texture, gives its content box); for a label, the box of its glyphs on screen; any
/// other node gives screenBox.
[[nodiscard]] Rect drawnBox(const Node* node);
/// True when the two boxes share area (a shared edge does not count).
[[nodiscard]] bool boxesCross(const Rect& a, const Rect& b);
/// True when `inner` lies within `outer` (edges included).
[[nodiscard]] bool boxInside(const Rect& inner, const Rect& outer);
/// "(x0, y0) - (x1, y1)" for failure messages.
[[nodiscard]] std::string describeBox(const Rect& r);

}  // namespace vmq::testing
