#pragma once
// ActionInterval: an action with a fixed duration. step(dt) accumulates elapsed game time and
// calls update(fraction) with fraction = elapsed / duration, clamped to [0, 1]; the frame that
// reaches the duration passes exactly 1, so actions end exactly where they should.
//
// The open base of the game's own timed actions: derive, override startWithTarget (call the
// base first), update(fraction) and stop() (call the base last), plus clone() and reverse().
// Create with makeRef<YourAction>() and call initWithDuration.

#include "engine/action/Action.h"

namespace vmq {

class ActionInterval : public Action {
  public:
    /// Sets the duration in seconds (negative becomes 0). Returns false for NaN.
    virtual bool initWithDuration(float duration);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override;

    /// Seconds of game time since the start.
    [[nodiscard]] double getElapsed() const { return elapsed_; }

  protected:
    ActionInterval() = default;

    double elapsed_ = 0;
};

}  // namespace vmq
