#pragma once
// The motion of a scroll view's content, apart from any node: the inner container's position
// inside the viewport, moved by drags, kept inside its bounds, and coasting with inertia after
// a release. Time is stepped by the owner.

#include "engine/base/Math.h"

namespace vmq {

class ScrollMotion {
  public:
    /// Viewport and content sizes in points; `horizontal` / `vertical` say which axes move.
    /// Resets the content to show its top-left corner.
    void setup(Size viewport, Size inner, bool horizontal, bool vertical);
    void setInertia(bool on) { inertia_ = on; }

    /// Inner container position (its bottom-left corner in the viewport's space). It ranges
    /// over [viewport − inner, 0] on each axis that scrolls (0 when the content is smaller).
    [[nodiscard]] Vec2 position() const { return position_; }
    /// Moves the content to `p`, clamped to its bounds; stops any coasting.
    void setPosition(Vec2 p);
    [[nodiscard]] bool isMoving() const {
        return dragging_ || velocity_.x != 0 || velocity_.y != 0;
    }
    [[nodiscard]] Vec2 velocity() const { return velocity_; }

    void beginDrag();
    /// The finger moved by `delta` points.
    void dragBy(Vec2 delta);
    /// The finger is lifted: with inertia the content keeps the finger's recent speed and
    /// slows down.
    void endDrag();
    /// Advances time by `dt` seconds (samples the drag speed; moves coasting content).
    void step(float dt);

    /// Speed below which coasting stops, points per second.
    static constexpr float kStopSpeed = 5;
    /// Fraction of the speed kept after one second of coasting.
    static constexpr float kKeptPerSecond = 0.05f;

  private:
    [[nodiscard]] Vec2 clamped(Vec2 p) const;

    Size viewport_;
    Size inner_;
    bool horizontal_ = false;
    bool vertical_ = true;
    bool inertia_ = true;
    Vec2 position_;
    Vec2 velocity_;
    bool dragging_ = false;
    Vec2 movedSinceStep_;
    Vec2 dragVelocity_;  ///< smoothed finger speed while dragging
};

}  // namespace vmq
