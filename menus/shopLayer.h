#pragma once
// The character shop: a board that slides down over the title screen with the roses held, a
// close button and the character tab (buyGuyLayer) over it. It takes every touch while open;
// closing slides it back up and removes it. Each opening builds a new panel.
//
//   auto shop = shopLayer::create();
//   shop->initBGL();             // builds the character tab and slides everything in
//   title->addChild(shop);

#include "engine/base/Ref.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "menus/buyGuyLayer.h"

class shopLayer : public vmq::LayerColor {
  public:
    static constexpr float kSlideTime = 0.15f;

    /// The panel above the screen, touch blocking on; null when the colour layer fails.
    [[nodiscard]] static vmq::RefPtr<shopLayer> create();

    shopLayer() = default;
    bool init() override;

    /// Builds the character tab over the board and slides the whole panel in.
    void initBGL();
    /// The close button: press feedback, then both slide out and the panel is removed.
    void CloseCallback(vmq::Ref* sender);
    void moveDown();
    void moveUp();

    /// The board, its pictures, the close button, the rose count and the character tab, to
    /// look at and press (layout checks, tests); the tab is null before initBGL. The panel owns
    /// them.
    struct Widgets {
        vmq::Sprite* board = nullptr;
        vmq::Sprite* title = nullptr;
        vmq::MenuItemSprite* closeItem = nullptr;
        vmq::Menu* closeMenu = nullptr;
        vmq::Sprite* tabButton = nullptr;
        vmq::Sprite* divider = nullptr;
        vmq::Sprite* caption = nullptr;
        vmq::Label* roseLabel = nullptr;
        buyGuyLayer* characters = nullptr;
    };
    [[nodiscard]] Widgets widgets() const {
        return {board.get(),   title.get(),   closeItem.get(), closeMenu.get(), tabButton.get(),
                divider.get(), caption.get(), roseLabel.get(), characters.get()};
    }

  private:
    void moveAll(float dy);

    vmq::RefPtr<vmq::Sprite> board;
    vmq::RefPtr<vmq::Sprite> title;
    vmq::RefPtr<vmq::MenuItemSprite> closeItem;
    vmq::RefPtr<vmq::Menu> closeMenu;
    vmq::RefPtr<vmq::Sprite> tabButton;
    vmq::RefPtr<vmq::Sprite> divider;
    vmq::RefPtr<vmq::Sprite> caption;
    vmq::RefPtr<vmq::Label> roseLabel;
    vmq::RefPtr<buyGuyLayer> characters;
    /// Board height / 2 + screen height / 2: how far everything slides.
    float slide = 0;

    vmq::RefPtr<vmq::EventListenerTouchOneByOne> blocker_;
};
