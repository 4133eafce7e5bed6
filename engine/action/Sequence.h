#pragma once
// Sequence: runs actions one after another; its duration is the sum. Time left over when one
// ends in the middle of a frame goes to the next, and instant actions (CallFunc) run the
// moment the actions before them end.

#include <vector>

#include "engine/action/ActionInterval.h"

namespace vmq {

class Sequence : public ActionInterval {
  public:
    /// Null entries are skipped; null when no action is left or one never ends (RepeatForever).
    [[nodiscard]] static RefPtr<Sequence> create(const std::vector<RefPtr<Action>>& actions);

    [[nodiscard]] RefPtr<Action> clone() const override;
    /// The reversed actions in reverse order; null when one of them has no reverse.
    [[nodiscard]] RefPtr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float fraction) override;
    void stop() override;

  private:
    std::vector<RefPtr<Action>> actions_;
    std::vector<double> ends_;  // cumulative end time of each action
    size_t current_ = 0;
    bool currentStarted_ = false;
};

}  // namespace vmq
