#pragma once
// The settings panel over the title screen: a framed board with two tabs, options
// (xuanxianLayer: music and effect switches, share) and about (guanyulayer). It takes every
// touch while open; a touch on the other tab switches to it. Closing slides it up and removes
// it; nothing is saved on closing (the switches save as they are touched).
//
//   auto settings = configLayer::create();
//   settings->setPosition(0, 0);
//   title->addChild(settings);

#include "engine/base/Ref.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "menus/guanyulayer.h"
#include "menus/xuanxianLayer.h"

class configLayer : public vmq::LayerColor {
  public:
    static constexpr float kSlideTime = 0.15f;

    /// Builds the panel and slides it in; null when the colour layer fails.
    [[nodiscard]] static vmq::RefPtr<configLayer> create();

    configLayer() = default;
    bool init() override;

    /// The close button: press feedback, then the frame and both tabs slide out.
    void CloseCallback(vmq::Ref* item);
    void moveDown();
    /// Slides the frame up, then removes the panel.
    void moveup();
    void initXXLayer();
    void initGYLayer();
    /// The panel's touch at `p`: switches to the tab under it.
    void switchTabAt(vmq::Vec2 p);

    /// True while the options tab is the current one.
    [[nodiscard]] bool isOptionsSelected() const { return optionsSelected; }

    /// The frame, tabs and close button, to look at and press (layout checks, tests). The
    /// panel owns them.
    struct Widgets {
        vmq::Sprite* frameBody = nullptr;
        vmq::Sprite* frameHeader = nullptr;
        vmq::Sprite* frameTitle = nullptr;
        vmq::Sprite* optionsTab = nullptr;
        vmq::Sprite* optionsTabText = nullptr;
        vmq::Sprite* aboutTab = nullptr;
        vmq::Sprite* aboutTabText = nullptr;
        vmq::Sprite* tabDivider = nullptr;
        vmq::MenuItemSprite* closeButton = nullptr;
        vmq::Menu* closeMenu = nullptr;
        xuanxianLayer* optionsLayer = nullptr;
        guanyulayer* aboutLayer = nullptr;
    };
    [[nodiscard]] Widgets widgets() const {
        return {frameBody.get(),      frameHeader.get(), frameTitle.get(),   optionsTab.get(),
                optionsTabText.get(), aboutTab.get(),    aboutTabText.get(), tabDivider.get(),
                closeButton.get(),    closeMenu.get(),   optionsLayer.get(), aboutLayer.get()};
    }

  private:
    void moveFrame(float dy, bool thenRemove);

    vmq::RefPtr<vmq::Sprite> frameBody;
    vmq::RefPtr<vmq::Sprite> frameHeader;
    vmq::RefPtr<vmq::Sprite> frameTitle;
    vmq::RefPtr<vmq::Sprite> optionsTab;
    vmq::RefPtr<vmq::Sprite> optionsTabText;
    vmq::RefPtr<vmq::Sprite> aboutTab;
    vmq::RefPtr<vmq::Sprite> aboutTabText;
    vmq::RefPtr<vmq::Sprite> tabDivider;
    vmq::RefPtr<vmq::MenuItemSprite> closeButton;
    vmq::RefPtr<vmq::Menu> closeMenu;
    vmq::RefPtr<xuanxianLayer> optionsLayer;
    vmq::RefPtr<guanyulayer> aboutLayer;
    bool optionsSelected = true;
    /// Body height × 0.45 / 2 + screen height / 2.
    float slide = 0;
    vmq::RefPtr<vmq::EventListenerTouchOneByOne> touches_;
};
