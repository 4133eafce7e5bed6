#pragma once
// CallFunc: calls a closure once, instantly (in a Sequence: when the actions before it end).

#include <functional>

#include "engine/action/ActionInstant.h"

namespace vmq {

class CallFunc : public ActionInstant {
  public:
    [[nodiscard]] static RefPtr<CallFunc> create(std::function<void()> fn);

    [[nodiscard]] RefPtr<Action> clone() const override;
    [[nodiscard]] RefPtr<Action> reverse() const override { return clone(); }

  protected:
    void execute() override;

  private:
    std::function<void()> fn_;
};

}  // namespace vmq
