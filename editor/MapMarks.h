#pragma once
// The plain marks the editor draws on the map besides the game's pictures: the line joining a
// pair, the proof's trail and its crosses.

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace leveledit {

/// A straight line of `width` points from `a` to `b`, as a thin turned rectangle.
[[nodiscard]] vmq::RefPtr<vmq::Node> line(vmq::Vec2 a, vmq::Vec2 b, float width,
                                          vmq::Color4B colour);

/// A square of `side` points centred on `at`, turned by `degrees` (45: a diamond).
[[nodiscard]] vmq::RefPtr<vmq::Node> square(vmq::Vec2 at, float side, vmq::Color4B colour,
                                            float degrees = 0);

}  // namespace leveledit
