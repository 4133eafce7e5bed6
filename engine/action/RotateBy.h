#pragma once
// RotateBy: turns the target by an angle (degrees clockwise) over a duration.

#include "engine/action/ActionInterval.h"

namespace vmq {

class RotateBy : public ActionInterval {
  public:
    [[nodiscard]] static RefPtr<RotateBy> create(float duration, float degrees);

    [[nodiscard]] RefPtr<Action> clone() const override;
    [[nodiscard]] RefPtr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float fraction) override;

  private:
    float angle_ = 0;
    float start_ = 0;
};

}  // namespace vmq
