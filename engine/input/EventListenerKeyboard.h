#pragma once
// Hears key presses and releases (KeyCode::Back is Escape on the desktop), and typed text: the
// characters a key, a paste or an input method produced, as UTF-8.
//
//   auto keys = vmq::EventListenerKeyboard::create();
//   keys->onKeyReleased = [](vmq::KeyCode k) { if (k == vmq::KeyCode::Back) quit(); };
//   layer->addKeyListener(keys);

#include <functional>
#include <string>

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
    std::function<void(const std::string&)> onText;

  private:
    EventListenerKeyboard() : EventListener(Kind::Keyboard) {}
};

}  // namespace vmq
