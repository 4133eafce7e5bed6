#pragma once
// What a button asks of the page view or scroll view it lies in: whether the container has
// taken the current touch as a drag (then the button must not click), and the box the
// container shows its content in (a button scrolled out of it cannot be pressed).

#include "engine/base/Math.h"

namespace vmq {

class ScrollContainer {
  public:
    /// A touch that moves this far (points) from where it went down becomes a drag.
    static constexpr float kDragThreshold = 8;

    /// True from the moment the current touch became a drag until it ends.
    [[nodiscard]] virtual bool isDragging() const = 0;
    /// The container's box in world space (design points).
    [[nodiscard]] virtual Rect worldBox() const = 0;

  protected:
    ~ScrollContainer() = default;
};

}  // namespace vmq
