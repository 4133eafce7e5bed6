#include "engine/ui/ScrollMotion.h"

#include <algorithm>
#include <cmath>

namespace vmq {

void ScrollMotion::setup(Size viewport, Size inner, bool horizontal, bool vertical) {
    viewport_ = viewport;
    inner_ = inner;
    horizontal_ = horizontal;
    vertical_ = vertical;
    velocity_ = {};
    dragging_ = false;
    // Top-left corner in view: the container's top edge on the viewport's top edge.
    position_ = clamped({0, viewport.height - inner.height});
}

Vec2 ScrollMotion::clamped(Vec2 p) const {
    // x: the left edge at 0 at most, the right edge no further left than the viewport's.
    // y: the top edge at the viewport's top at least, the bottom edge no higher than 0.
    // Content smaller than the viewport, or an axis that does not scroll, keeps the top-left
    // corner in view.
    const float top = viewport_.height - inner_.height;
    const float minX = std::min(0.0f, viewport_.width - inner_.width);
    const float x = horizontal_ && std::isfinite(p.x) ? std::clamp(p.x, minX, 0.0f) : 0.0f;
    const float y = vertical_ && top < 0 && std::isfinite(p.y) ? std::clamp(p.y, top, 0.0f) : top;
    return {x, y};
}

void ScrollMotion::setPosition(Vec2 p) {
    position_ = clamped(p);
    velocity_ = {};
}

void ScrollMotion::beginDrag() {
    dragging_ = true;
    velocity_ = {};
    movedSinceStep_ = {};
    dragVelocity_ = {};
}

void ScrollMotion::dragBy(Vec2 delta) {
    if (!dragging_) return;
    const Vec2 before = position_;
    position_ = clamped(position_ + delta);
    movedSinceStep_ += position_ - before;
}

void ScrollMotion::endDrag() {
    if (!dragging_) return;
    dragging_ = false;
    velocity_ = inertia_ ? dragVelocity_ : Vec2{};
    if (velocity_.length() < kStopSpeed) velocity_ = {};
}

void ScrollMotion::step(float dt) {
    if (!(dt > 0)) return;
    if (dragging_) {
        // Follow the finger's speed, weighting the latest frames most.
        const Vec2 v = movedSinceStep_ / dt;
        dragVelocity_ = dragVelocity_ * 0.4f + v * 0.6f;
        movedSinceStep_ = {};
        return;
    }
    if (velocity_.x == 0 && velocity_.y == 0) return;
    const Vec2 next = position_ + velocity_ * dt;
    const Vec2 kept = clamped(next);
    if (kept.x != next.x) velocity_.x = 0;  // stop on the edge
    if (kept.y != next.y) velocity_.y = 0;
    position_ = kept;
    velocity_ = velocity_ * std::pow(kKeptPerSecond, dt);
    if (velocity_.length() < kStopSpeed) velocity_ = {};
}

}  // namespace vmq
