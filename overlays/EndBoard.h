#pragma once
// EndBoard: what the two boards at a level's end (won, lost) share. Both slide in over the
// level, swallow every touch beneath them and let one button start its action at a time; both
// offer back to the level select and share, and a retry that costs a heart or opens the refill
// board when none is left. GameWin and GameOver build their own pictures and the rest of their
// buttons on top of it.

#include <functional>
#include <memory>

#include "core/SlidingBoard.h"
#include "engine/base/Ref.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "stamina/StaminaClock.h"

class Music;

class EndBoard : public vmq::LayerColor {
  public:
    ~EndBoard() override;

    /// Slides the board back up; what follows is the board's own.
    virtual void moveUp() = 0;

    /// Back to the level select: the board closes, the menu music starts when music is on and
    /// the level select is told it was returned to.
    void menuSelectCallback(vmq::Ref* sender);
    /// The share press (the host has no share to open); never claims the board.
    void menuShareCallback(vmq::Ref* sender);

    /// Full save of the board's clock copy.
    void savedate();

    /// The level this board is about.
    [[nodiscard]] int shownLevel() const { return level; }
    /// The chapter the board shows: the one its creator named, else the level's.
    [[nodiscard]] int shownChapter() const;

    /// The board's buttons and pictures, to look at and press (layout checks, tests); null
    /// where the mode has none. The board owns them.
    struct Widgets {
        vmq::Menu* menu = nullptr;
        vmq::Sprite* title = nullptr;
        vmq::Sprite* board = nullptr;
        vmq::MenuItemSprite* restartItem = nullptr;
        vmq::MenuItemSprite* selectItem = nullptr;
        vmq::MenuItemSprite* shareItem = nullptr;
    };
    [[nodiscard]] Widgets widgets() const {
        return {menu.get(),        title.get(),      board.get(),
                restartItem.get(), selectItem.get(), shareItem.get()};
    }

  protected:
    /// A board about `level`, showing the target person of `chapter`; 0 takes the level's (a
    /// player's own level, whose number is 0, names its own).
    EndBoard(int level, int chapter);

    /// Runs `action` as the board's one press on `item`, when no other button has claimed the
    /// board; a press refused (another was in flight) gives the board back.
    void pressOnce(vmq::MenuItemSprite* item, std::function<void()> action);
    /// Opens the refill board over the level; the board stays usable once it closes.
    void openRefill();

    const int level;
    const int chapter;
    vmq::RefPtr<vmq::Menu> menu;
    vmq::RefPtr<vmq::Sprite> title;
    vmq::RefPtr<vmq::Sprite> board;
    vmq::RefPtr<vmq::MenuItemSprite> restartItem;
    vmq::RefPtr<vmq::MenuItemSprite> selectItem;
    vmq::RefPtr<vmq::MenuItemSprite> shareItem;
    /// Set once a retry has replaced the level, so the close does not pop it again.
    bool restartChosen = false;
    std::unique_ptr<Music> music;
    StaminaClock clock;
    SlidingBoard slide_;
};
