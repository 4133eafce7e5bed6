#pragma once
// Hears touches one at a time. onTouchBegan decides whether the listener claims the touch:
// only a claimed touch's moves, end and cancel come to it. A swallowing listener that claims
// a touch stops it from reaching listeners below.
//
//   auto l = vmq::EventListenerTouchOneByOne::create();
//   l->setSwallowTouches(true);
//   l->onTouchBegan = [this](const vmq::Touch& t) { return hit(t.location()); };
//   l->onTouchEnded = [this](const vmq::Touch& t) { launch(); };
//   node->addTouchListener(l);

#include <functional>

#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

namespace vmq {

class EventListenerTouchOneByOne : public EventListener {
  public:
    [[nodiscard]] static RefPtr<EventListenerTouchOneByOne> create() {
        return RefPtr<EventListenerTouchOneByOne>(new EventListenerTouchOneByOne());
    }

    /// Returns true to claim the touch. A listener without it claims nothing.
    std::function<bool(const Touch&)> onTouchBegan;
    std::function<void(const Touch&)> onTouchMoved;
    std::function<void(const Touch&)> onTouchEnded;
    std::function<void(const Touch&)> onTouchCancelled;

    /// Default false.
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    [[nodiscard]] bool isSwallowTouches() const { return swallow_; }

  private:
    EventListenerTouchOneByOne() : EventListener(Kind::TouchOneByOne) {}
    bool swallow_ = false;
};

}  // namespace vmq
