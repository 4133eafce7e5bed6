/*
 * Lets touches press the items of a full-screen layer. The listener made in init() keeps the item
 * under the finger in selected_: a touch must begin on an item to be claimed, may then slide off
 * or onto another, and activates the one still selected when it ends.
 */
#include "engine/scene/Menu.h"

namespace vmq {

Menu::Menu() {
    cascadeOpacity_ = true;
}

RefPtr<Menu> Menu::create(const std::vector<RefPtr<MenuItem>>& items) {
    RefPtr<Menu> m(new Menu());
    if (!m->init()) return nullptr;
    for (const auto& item : items) m->addItem(item.get());
    return m;
}

bool Menu::init() {
    if (!Layer::init()) return false;
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](const Touch& t) {
        if (!enabled_ || !shownOnScreen()) return false;
        MenuItem* item = itemAt(t.location());
        // Refusing here leaves the touch to listeners below, although this one swallows what it
        // claims.
        if (!item) return false;
        selected_ = item;
        item->selected();
        return true;
    };
    listener_->onTouchMoved = [this](const Touch& t) {
        MenuItem* item = itemAt(t.location());
        if (item == selected_.get()) return;
        if (selected_) selected_->unselected();
        selected_ = item;
        if (item) item->selected();
    };
    listener_->onTouchEnded = [this](const Touch& /*t*/) {
        // The local reference keeps the item alive, and selected_ is already clear, should
        // activate() lead to the item's removal.
        RefPtr<MenuItem> item = selected_;
        selected_ = nullptr;
        if (!item) return;
        item->unselected();
        item->activate();
    };
    listener_->onTouchCancelled = [this](const Touch&) {
        if (selected_) selected_->unselected();
        selected_ = nullptr;
    };
    addTouchListener(listener_.get());
    return true;
}

void Menu::addItem(MenuItem* item, int z) {
    if (item) addChild(item, z);
}

void Menu::onExit() {
    // A touch still open when the menu leaves finds nothing to activate.
    if (selected_) selected_->unselected();
    selected_ = nullptr;
    Layer::onExit();
}

bool Menu::shownOnScreen() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

MenuItem* Menu::itemAt(Vec2 world) {
    sortChildrenIfNeeded();
    const auto& kids = children();
    // Goes backwards through the sorted children, so the topmost of overlapping items wins.
    for (size_t i = kids.size(); i > 0; --i) {
        auto* item = dynamic_cast<MenuItem*>(kids[i - 1].get());
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        const Vec2 local = item->convertToNodeSpace(world);
        const Size s = item->getContentSize();
        if (local.x >= 0 && local.y >= 0 && local.x <= s.width && local.y <= s.height) return item;
    }
    return nullptr;
}

}  // namespace vmq
