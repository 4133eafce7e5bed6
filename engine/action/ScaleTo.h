#pragma once
// ScaleTo: changes the target's x and y scale to given values over a duration.

#include "engine/action/ActionInterval.h"

namespace vmq {

class ScaleTo : public ActionInterval {
  public:
    [[nodiscard]] static RefPtr<ScaleTo> create(float duration, float scale);
    [[nodiscard]] static RefPtr<ScaleTo> create(float duration, float scaleX, float scaleY);

    [[nodiscard]] RefPtr<Action> clone() const override;
    /// No meaningful reverse: null.
    [[nodiscard]] RefPtr<Action> reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float fraction) override;

  protected:
    float endX_ = 1, endY_ = 1;
    float startX_ = 1, startY_ = 1;
    float deltaX_ = 0, deltaY_ = 0;
};

}  // namespace vmq
