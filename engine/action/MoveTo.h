#pragma once
// MoveTo: moves the target to a position over a duration (the distance is fixed at start).

#include "engine/action/MoveBy.h"

namespace vmq {

class MoveTo : public MoveBy {
  public:
    /// `position` in points of the target's parent space.
    [[nodiscard]] static RefPtr<MoveTo> create(float duration, Vec2 position);

    [[nodiscard]] RefPtr<Action> clone() const override;
    /// No meaningful reverse: null.
    [[nodiscard]] RefPtr<Action> reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

  private:
    Vec2 end_;
};

}  // namespace vmq
