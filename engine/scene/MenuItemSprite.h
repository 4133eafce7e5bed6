#pragma once
// MenuItemSprite: a menu item drawn with two pictures, normal and selected (and an optional
// disabled one). Its content size is the normal picture's.
//
//   auto play = vmq::MenuItemSprite::create(vmq::Sprite::create("play.png"),
//                                           vmq::Sprite::create("play_down.png"),
//                                           [this](vmq::Ref*) { startGame(); });
//   play->setNormalImage(vmq::Sprite::create("play_new.png"));   // swap the picture later

#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

namespace vmq {

class MenuItemSprite : public MenuItem {
  public:
    /// `selected` may be null (the normal picture then stays when pressed).
    [[nodiscard]] static RefPtr<MenuItemSprite> create(Node* normal, Node* selected,
                                                       Callback callback = nullptr);
    [[nodiscard]] static RefPtr<MenuItemSprite> create(Node* normal, Node* selected, Node* disabled,
                                                       Callback callback);

    /// Replaces the normal picture (the content size follows it).
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    [[nodiscard]] Node* getNormalImage() const { return normal_.get(); }
    [[nodiscard]] Node* getSelectedImage() const { return selected_.get(); }
    [[nodiscard]] Node* getDisabledImage() const { return disabled_.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

  protected:
    MenuItemSprite() = default;

  private:
    void replace(RefPtr<Node>& slot, Node* image, int z);
    void showPictures();

    RefPtr<Node> normal_;
    RefPtr<Node> selected_;
    RefPtr<Node> disabled_;
};

}  // namespace vmq
