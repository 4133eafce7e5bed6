/*
 * Keeps up to three picture nodes as children and shows at most one at a time. Each setter swaps
 * its picture through replace, and each change of picture, press or enabled state ends in
 * showPictures, which works out the visible one afresh.
 */
#include "engine/scene/MenuItemSprite.h"

namespace vmq {

RefPtr<MenuItemSprite> MenuItemSprite::create(Node* normal, Node* selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

RefPtr<MenuItemSprite> MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                              Callback callback) {
    RefPtr<MenuItemSprite> item(new MenuItemSprite());
    if (!item->init()) return nullptr;
    item->setNormalImage(normal);
    item->setSelectedImage(selected);
    item->setDisabledImage(disabled);
    item->setCallback(std::move(callback));
    return item;
}

void MenuItemSprite::replace(RefPtr<Node>& slot, Node* image, int z) {
    if (slot == image) return;
    if (slot) removeChild(slot.get(), true);
    slot = image;
    if (image) {
        // addChild refuses a node that has a parent, so it is detached first; without cleanup its
        // actions and schedules survive the move.
        if (image->getParent()) image->removeFromParent(false);
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
        addChild(image, z);
    }
}

void MenuItemSprite::setNormalImage(Node* image) {
    replace(normal_, image, 0);
    setContentSize(image ? image->getContentSize() : Size{});
    showPictures();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replace(selected_, image, 0);
    showPictures();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replace(disabled_, image, 0);
    showPictures();
}

void MenuItemSprite::showPictures() {
    Node* shown = normal_.get();
    // selected_ here is the picture, hiding the base class's flag of that name, so isSelected()
    // supplies the press state. A missing picture falls back to the normal one.
    if (!enabled_ && disabled_)
        shown = disabled_.get();
    else if (enabled_ && selected_ && isSelected())
        shown = selected_.get();
    for (Node* n : {normal_.get(), selected_.get(), disabled_.get()})
        if (n) n->setVisible(n == shown);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    showPictures();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    showPictures();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    showPictures();
}

}  // namespace vmq
