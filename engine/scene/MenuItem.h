#pragma once
// MenuItem: something a Menu can activate: it is selected while a touch that began on it stays
// on it, and its callback runs when that touch ends on it. Anchor (0.5, 0.5); children fade
// with it (cascading opacity).

#include <functional>

#include "engine/scene/Node.h"

namespace vmq {

class MenuItem : public Node {
  public:
    /// Receives the item that was activated.
    using Callback = std::function<void(Ref* sender)>;

    void setCallback(Callback cb) { callback_ = std::move(cb); }
    /// A disabled item ignores touches (and shows its disabled picture when it has one).
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    [[nodiscard]] bool isSelected() const { return selected_; }

    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    /// Runs the callback (when enabled).
    virtual void activate();

    /// The item's rectangle in its parent's space (its bounding box).
    [[nodiscard]] Rect rect() const { return getBoundingBox(); }

  protected:
    MenuItem();

    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace vmq
