/*
 * Makes lines and squares out of single-colour layers, each placed and turned about its anchor.
 */
#include "editor/MapMarks.h"

#include <cmath>

#include "engine/scene/LayerColor.h"

namespace leveledit {

vmq::RefPtr<vmq::Node> line(vmq::Vec2 a, vmq::Vec2 b, float width, vmq::Color4B colour) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    // Equal points give length 0 and, from atan2(0, 0), no turn: an empty bar, with no division to
    // go wrong.
    const float length = std::sqrt(dx * dx + dy * dy);
    vmq::RefPtr<vmq::LayerColor> bar = vmq::LayerColor::create(colour, length, width);
    // The middle of the bar's starting end sits on `a`, so the turn swings the far end onto `b`.
    bar->setAnchorPoint({0, 0.5f});
    bar->setIgnoreAnchorPointForPosition(false);
    bar->setPosition(a);
    // Node rotation is clockwise in degrees.
    bar->setRotation(-std::atan2(dy, dx) * 180.0f / 3.14159265f);
    return bar;
}

vmq::RefPtr<vmq::Node> square(vmq::Vec2 at, float side, vmq::Color4B colour, float degrees) {
    vmq::RefPtr<vmq::LayerColor> s = vmq::LayerColor::create(colour, side, side);
    s->setAnchorPoint({0.5f, 0.5f});
    s->setIgnoreAnchorPointForPosition(false);
    s->setPosition(at);
    s->setRotation(degrees);
    return s;
}

}  // namespace leveledit
