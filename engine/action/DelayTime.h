#pragma once
// DelayTime: does nothing for its duration (a pause inside a Sequence).

#include "engine/action/ActionInterval.h"

namespace vmq {

class DelayTime : public ActionInterval {
  public:
    /// `seconds` of waiting.
    [[nodiscard]] static RefPtr<DelayTime> create(float seconds);
    [[nodiscard]] RefPtr<Action> clone() const override { return create(duration_); }
    [[nodiscard]] RefPtr<Action> reverse() const override { return clone(); }
};

}  // namespace vmq
