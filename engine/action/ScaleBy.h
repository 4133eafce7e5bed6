#pragma once
// ScaleBy: multiplies the target's x and y scale by given factors over a duration.

#include "engine/action/ScaleTo.h"

namespace vmq {

class ScaleBy : public ScaleTo {
  public:
    [[nodiscard]] static RefPtr<ScaleBy> create(float duration, float factor);
    [[nodiscard]] static RefPtr<ScaleBy> create(float duration, float factorX, float factorY);

    [[nodiscard]] RefPtr<Action> clone() const override;
    /// Scales by the inverse factors (a factor of 0 reverses to 0).
    [[nodiscard]] RefPtr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
};

}  // namespace vmq
