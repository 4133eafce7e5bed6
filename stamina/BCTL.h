#pragma once
// BCTL: the stamina refill board. It slides down over the screen that opened it, swallows that
// screen's touches until it is closed, and offers one heart for 20 roses or a full clock for 100.
// It changes nothing saved itself: it checks the stored clock and roses and raises
// TitleFlags::refreshTL or TitleFlags::isFull, which the running stamina clock carries out at
// its next tick. Too few roses: the pressed button shakes and turns red for a moment, the rose
// counter of the screen below flashes, a dull sound plays, and nothing changes; an accepted
// request pops the button with the rose sound (rosefeedback).
//
//   auto refill = BCTL::create();
//   refill->setPauseOnClose(true);            // opened from the pause panel (engine resumed)
//   levelScene->addChild(refill);
//
// Each opening builds a new panel; it removes itself when closed. Main thread only.

#include "core/SlidingBoard.h"
#include "engine/base/Ref.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"

class BCTL : public vmq::LayerColor {
  public:
    static constexpr const char* kBoard = "res/image/BCTL/power_panel.png";
    static constexpr const char* kAddOne = "image/BCTL/btn_power_buy1.png";
    static constexpr const char* kFill = "image/BCTL/btn_power_buy2.png";
    static constexpr const char* kSheet = "res/image/stage/QZRT_XM_GG.plist";
    /// Seconds of each slide.
    static constexpr float kSlide = 0.15f;

    /// Builds the panel above the top edge and starts its slide in. Null on failure.
    [[nodiscard]] static vmq::RefPtr<BCTL> create();

    BCTL() = default;
    bool init() override;

    /// One heart for 20 roses: with minutes ≥ 0, seconds ≠ 0 and at least 20 roses it raises
    /// TitleFlags::refreshTL. The panel stays open.
    void addoneCallback(vmq::Ref* sender);
    /// A full clock for 100 roses: with minutes > 0 and at least 100 roses it raises
    /// TitleFlags::isFull. The panel stays open.
    void FullCallback(vmq::Ref* sender);
    /// Slides the panel out and removes it.
    void CloseCallback(vmq::Ref* sender);

    /// Slides the board and menu down by half the board and half the screen over 0.15 s.
    void moveDown();
    /// Slides them back up over 0.15 s, then the close step: re-pauses the engine when
    /// pauseOnClose is set (and it is not paused), then removes the panel. Runs once.
    void moveup();

    /// Re-pause the engine when the panel closes: the pause panel sets it right after creating
    /// the panel, because it resumed the engine to open it; a level that ends under the pause
    /// panel clears it again.
    void setPauseOnClose(bool on) { pauseOnClose = on; }
    [[nodiscard]] bool pausesOnClose() const { return pauseOnClose; }

    /// The board and its buttons, to look at and press (layout checks, tests). The panel owns
    /// them.
    struct Widgets {
        vmq::Sprite* board = nullptr;
        vmq::Menu* menu = nullptr;
        vmq::MenuItemSprite* addOneButton = nullptr;
        vmq::MenuItemSprite* fillButton = nullptr;
        vmq::MenuItemSprite* closeButton = nullptr;
    };
    [[nodiscard]] Widgets widgets() const {
        return {board.get(), menu.get(), addOneButton.get(), fillButton.get(), closeButton.get()};
    }

  private:
    [[nodiscard]] float slideDistance() const;
    void tooFewRoses(vmq::MenuItemSprite* button);

    vmq::RefPtr<vmq::Sprite> board;
    vmq::RefPtr<vmq::Menu> menu;
    vmq::RefPtr<vmq::MenuItemSprite> addOneButton;
    vmq::RefPtr<vmq::MenuItemSprite> fillButton;
    vmq::RefPtr<vmq::MenuItemSprite> closeButton;
    bool pauseOnClose = false;

    SlidingBoard slide_;
    bool closing_ = false;
};
