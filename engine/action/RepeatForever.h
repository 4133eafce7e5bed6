#pragma once
// RepeatForever: runs an action again and again until it is stopped; time left over at the end
// of one run starts the next.

#include "engine/action/Action.h"
#include "engine/action/ActionInterval.h"

namespace vmq {

class RepeatForever : public Action {
  public:
    /// Null when `action` is null or itself endless.
    [[nodiscard]] static RefPtr<RepeatForever> create(Action* action);

    [[nodiscard]] RefPtr<Action> clone() const override;
    [[nodiscard]] RefPtr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    [[nodiscard]] bool isDone() const override { return false; }
    [[nodiscard]] Action* getInnerAction() const { return inner_.get(); }

  private:
    RefPtr<Action> inner_;
    ActionInterval* timed_ = nullptr;  // inner_ when it is timed
};

}  // namespace vmq
