#pragma once
// Repeat: runs an action a number of times in a row; its duration is that many times the
// action's.

#include "engine/action/ActionInterval.h"

namespace vmq {

class Repeat : public ActionInterval {
  public:
    /// Null when `action` is null or never ends; `times` 0 gives an action that does nothing.
    [[nodiscard]] static RefPtr<Repeat> create(Action* action, unsigned times);

    [[nodiscard]] RefPtr<Action> clone() const override;
    [[nodiscard]] RefPtr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float fraction) override;
    void stop() override;

  private:
    RefPtr<Action> inner_;
    unsigned times_ = 1;
    unsigned done_ = 0;
};

}  // namespace vmq
