#pragma once
// Spawn: runs actions at the same time; its duration is the longest one's.

#include <vector>

#include "engine/action/ActionInterval.h"

namespace vmq {

class Spawn : public ActionInterval {
  public:
    /// Null entries are skipped; null when none is left or one never ends.
    [[nodiscard]] static RefPtr<Spawn> create(const std::vector<RefPtr<Action>>& actions);

    [[nodiscard]] RefPtr<Action> clone() const override;
    /// Every action reversed, together; null when one has no reverse.
    [[nodiscard]] RefPtr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float fraction) override;
    void stop() override;

  private:
    std::vector<RefPtr<Action>> actions_;
    std::vector<bool> finished_;
};

}  // namespace vmq
