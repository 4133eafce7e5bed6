#pragma once
// FadeTo: changes the target's opacity to a value (0..255) over a duration.

#include <cstdint>

#include "engine/action/ActionInterval.h"

namespace vmq {

class FadeTo : public ActionInterval {
  public:
    [[nodiscard]] static RefPtr<FadeTo> create(float duration, uint8_t opacity);

    [[nodiscard]] RefPtr<Action> clone() const override;
    /// No meaningful reverse: null.
    [[nodiscard]] RefPtr<Action> reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float fraction) override;

  private:
    uint8_t end_ = 255;
    uint8_t start_ = 255;
};

}  // namespace vmq
