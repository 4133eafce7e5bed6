#pragma once
// The unlock notice: tells the player that the level (or extreme mode) they tapped is locked.
// For the first level of chapters 2, 3 and 4 it also shows how many stars open it (30, 60, 90).
// A sliding board over translucent black that takes every touch; its only button closes it.
// It changes no saved value.
//
//   auto notice = jiesuoLayer::create();
//   notice->setPosition(0, 0);
//   notice->initLabel(25);          // or createJieSuoMode() for extreme mode
//   layer->addChild(notice);

#include "engine/base/Ref.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"

class jiesuoLayer : public vmq::LayerColor {
  public:
    static constexpr const char* kChapterBoard = "image/jiesuo/unlock_panel.png";
    static constexpr const char* kLevelBoard = "image/jiesuo/unlock_panel1.png";
    static constexpr const char* kExtremeBoard = "image/jiesuo/unlock_panel2.png";
    static constexpr const char* kTip = "image/jiesuo/unlock_tip.png";
    /// Seconds of the slide in and out.
    static constexpr float kSlideTime = 0.15f;

    /// The empty panel (dim fill, touch blocking); null when the colour layer fails.
    [[nodiscard]] static vmq::RefPtr<jiesuoLayer> create();

    jiesuoLayer() = default;
    bool init() override;

    /// Fills the panel for locked level `level` (1..48) and slides it in.
    void initLabel(int level);
    /// Fills the panel in its extreme-mode form and slides it in.
    void createJieSuoMode();
    /// Slides the board (and for a chapter start its tip and number) down into view.
    void moveDown(int level);
    /// Slides everything back up, then removes the panel.
    void moveup();
    /// The close button: press feedback, then moveup.
    void CloseCallback(vmq::Ref* sender);

    /// The stars that open the chapter starting at `level`: "30", "60", "90"; "" otherwise.
    [[nodiscard]] static const char* starsNeededFor(int level);

    /// The board, its tip and star count (chapter-start form only, else null) and the close
    /// button, to look at and press (layout checks, tests). The panel owns them.
    struct Widgets {
        vmq::Sprite* board = nullptr;
        vmq::Sprite* tip = nullptr;
        vmq::MenuItemSprite* closeItem = nullptr;
        vmq::Menu* closeMenu = nullptr;
        vmq::Label* starLabel = nullptr;
    };
    [[nodiscard]] Widgets widgets() const {
        return {board.get(), tip.get(), closeItem.get(), closeMenu.get(), starLabel.get()};
    }

  private:
    void placeBoard(const char* picture);
    void addCloseButton();
    [[nodiscard]] float slideDistance() const;

    vmq::RefPtr<vmq::Sprite> board;
    vmq::RefPtr<vmq::Sprite> tip;
    vmq::RefPtr<vmq::MenuItemSprite> closeItem;
    vmq::RefPtr<vmq::Menu> closeMenu;
    vmq::RefPtr<vmq::Label> starLabel;
    /// The level the panel was opened for; 0 in the extreme-mode form.
    int level = 0;

    vmq::RefPtr<vmq::EventListenerTouchOneByOne> blocker_;
};
