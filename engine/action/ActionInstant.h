#pragma once
// ActionInstant: an action of no duration; it does its work in its first step.

#include "engine/action/Action.h"

namespace vmq {

class ActionInstant : public Action {
  public:
    void startWithTarget(Node* target) override;
    void step(float /*dt*/) override { update(1); }
    /// Runs the instant work once (Sequence and Spawn call this directly).
    void update(float fraction) override;
    [[nodiscard]] bool isDone() const override { return done_; }

  protected:
    ActionInstant() = default;
    /// The work itself.
    virtual void execute() {}

  private:
    bool done_ = false;
};

}  // namespace vmq
