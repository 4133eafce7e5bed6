#pragma once
// One finger (or the mouse) on the screen, in design points (y up, origin bottom-left).

#include "engine/base/Math.h"

namespace vmq {

class Touch {
  public:
    Touch() = default;
    Touch(int id, Vec2 location)
        : id_(id), location_(location), previous_(location), start_(location) {}

    [[nodiscard]] int id() const { return id_; }
    /// Where it is now.
    [[nodiscard]] Vec2 location() const { return location_; }
    [[nodiscard]] Vec2 getLocation() const { return location_; }
    /// Where it was at the previous event of this touch.
    [[nodiscard]] Vec2 previousLocation() const { return previous_; }
    /// Where it went down.
    [[nodiscard]] Vec2 startLocation() const { return start_; }
    [[nodiscard]] Vec2 delta() const { return location_ - previous_; }

    /// Moves it (the previous location becomes the current one).
    void moveTo(Vec2 location) {
        previous_ = location_;
        location_ = location;
    }

  private:
    int id_ = 0;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

}  // namespace vmq
