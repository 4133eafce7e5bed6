#pragma once
// MoveBy: moves the target by a distance over a duration. Moves stack: two MoveBy on one node
// add up, and a position set from outside during the move shifts the rest of the path.

#include "engine/action/ActionInterval.h"
#include "engine/base/Math.h"

namespace vmq {

class MoveBy : public ActionInterval {
  public:
    /// `delta` in points of the target's parent space.
    [[nodiscard]] static RefPtr<MoveBy> create(float duration, Vec2 delta);

    [[nodiscard]] RefPtr<Action> clone() const override;
    [[nodiscard]] RefPtr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float fraction) override;

  protected:
    Vec2 delta_;
    Vec2 start_;
    Vec2 previous_;
};

}  // namespace vmq
