#pragma once
// Hears key presses and releases (KeyCode::Back is Escape on the desktop).
//
//   auto keys = vmq::EventListenerKeyboard::create();
//   keys->onKeyReleased = [](vmq::KeyCode k) { if (k == vmq::KeyCode::Back) quit(); };
//   layer->addKeyListener(keys);

#include <functional>

#include "engine/input/EventListener.h"
#include "engine/input/KeyCode.h"

namespace vmq {

class EventListenerKeyboard : public EventListener {
  public:
    [[nodiscard]] static RefPtr<EventListenerKeyboard> create() {
        return RefPtr<EventListenerKeyboard>(new EventListenerKeyboard());
    }

    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;

  private:
    EventListenerKeyboard() : EventListener(Kind::Keyboard) {}
};

}  // namespace vmq
