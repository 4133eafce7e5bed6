#pragma once
// Menu: a layer that holds menu items and turns touches into their callbacks. A touch that
// begins on an enabled, visible item is claimed and swallowed; the item shows selected while
// the touch stays on it and activates when the touch ends on it.
//
// The menu sits at (0, 0) with the visible area's size, so items are placed in screen points:
//
//   auto menu = vmq::Menu::create({play, shop});
//   play->setPosition(visible.width / 2, 120);
//   layer->addChild(menu, 5);

#include <vector>

#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"

namespace vmq {

class Menu : public Layer {
  public:
    [[nodiscard]] static RefPtr<Menu> create(const std::vector<RefPtr<MenuItem>>& items = {});
    bool init() override;

    void addItem(MenuItem* item, int z = 0);
    /// A disabled menu ignores touches.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    void onExit() override;

  protected:
    Menu();

  private:
    [[nodiscard]] MenuItem* itemAt(Vec2 world);
    [[nodiscard]] bool shownOnScreen() const;

    RefPtr<EventListenerTouchOneByOne> listener_;
    RefPtr<MenuItem> selected_;
    bool enabled_ = true;
};

}  // namespace vmq
