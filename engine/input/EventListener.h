#pragma once
// Base of input listeners. A listener is registered once, either with a node (scene-graph
// priority: the topmost drawn node hears first; it is removed with the node) or with a fixed
// priority (lower first; negative before all scene-graph listeners, positive after).

#include "engine/base/Ref.h"

namespace vmq {

class EventListener : public Ref {
  public:
    enum class Kind { TouchOneByOne, Keyboard };

    [[nodiscard]] Kind kind() const { return kind_; }
    /// A disabled listener hears nothing (it stays registered).
    void setEnabled(bool enabled) { enabled_ = enabled; }
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    [[nodiscard]] bool isRegistered() const { return registered_; }

  protected:
    explicit EventListener(Kind kind) : kind_(kind) {}

  private:
    friend class EventDispatcher;
    Kind kind_;
    bool registered_ = false;
    bool enabled_ = true;
};

}  // namespace vmq
