#pragma once
// RotateTo: turns the target to an angle (degrees clockwise) the short way round. At the
// start the target's rotation is reduced by whole turns (keeping its sign).

#include "engine/action/ActionInterval.h"

namespace vmq {

class RotateTo : public ActionInterval {
  public:
    [[nodiscard]] static RefPtr<RotateTo> create(float duration, float degrees);

    [[nodiscard]] RefPtr<Action> clone() const override;
    /// No meaningful reverse: null.
    [[nodiscard]] RefPtr<Action> reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float fraction) override;

  private:
    float end_ = 0;
    float start_ = 0;
    float diff_ = 0;
};

}  // namespace vmq
