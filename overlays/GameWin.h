#pragma once
// GameWin: the board shown when a normal-mode level is won. It shows the chapter's target, the
// level number, the roses collected out of those placed and this attempt's stars, and offers
// back to the level select, play again, next level and share. Building it records progress
// (the next level, or the next chapter when enough stars are earned; extreme mode after level
// 48) and gives back the heart the level's start cost. It asks the host for the interstitial
// "gameWin"; "open_share" = "true" shows the share button.
//
//   auto win = GameWin::create();
//   win->level = stage;
//   win->initlevelLabel();
//   levelScene->addChild(win);
//
// The board swallows every touch beneath it. Once one button has started its action the others
// do nothing, unless that action only opened the refill board.

#include <memory>
#include <string>

#include "core/SlidingBoard.h"
#include "engine/base/Ref.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "stamina/StaminaClock.h"

class Music;

class GameWin : public vmq::LayerColor {
  public:
    static constexpr float kSlide = 0.15f;
    /// Wait after the close before the level scene is popped (0.25 s after the tap in all).
    static constexpr float kAfterClose = 0.1f;
    /// Stars over levels 1..12k that open the first level of the next chapter.
    static constexpr int kChapterStars[3] = {30, 60, 90};

    /// Builds the dim, the board, the title and its words, the touch blocking, and requests the
    /// interstitial. Null when the colour layer cannot be set up.
    [[nodiscard]] static vmq::RefPtr<GameWin> create();

    GameWin();
    ~GameWin() override;
    bool init() override;

    /// Builds what depends on the level and the attempt, starts the show and records progress
    /// (refreshdata). Set `level` first.
    void initlevelLabel();

    /// Slides every board node down over 0.15 s.
    void moveDown();
    /// Slides them back up; 0.1 s later the level scene is popped unless restart or next
    /// replaced it.
    void moveUp();

    void menuRestartCallback(vmq::Ref* sender);
    void menuSelectCallback(vmq::Ref* sender);
    void menuNextCallback(vmq::Ref* sender);
    void menuShareCallback(vmq::Ref* sender);

    /// Opens the next level or chapter as the stars allow and refunds the level's heart.
    void refreshdata();
    /// Load with credit for time away, on the panel's clock copy (a never-saved clock keeps
    /// the copy's hearts).
    void readdata();
    /// Full save of the clock copy.
    void savedate();

    /// Stars this attempt earned from `got` of `placed` roses (0..3).
    [[nodiscard]] static int starsFor(int got, int placed);
    /// Sum of the first `count` digits of a star record; missing places count 0.
    [[nodiscard]] static int starSum(const std::string& record, int count);

    /// The level just won (set by the creator).
    int level = 0;
    vmq::RefPtr<vmq::Menu> menu;
    vmq::RefPtr<vmq::Sprite> title;
    vmq::RefPtr<vmq::Sprite> board;
    vmq::RefPtr<vmq::Sprite> leftWord;
    vmq::RefPtr<vmq::Sprite> rightWord;
    vmq::RefPtr<vmq::Sprite> target;
    vmq::RefPtr<vmq::Sprite> corner;
    vmq::RefPtr<vmq::Sprite> rosesWord;
    vmq::RefPtr<vmq::Sprite> roseIcon;
    vmq::RefPtr<vmq::Sprite> firstDigit;
    vmq::RefPtr<vmq::Sprite> secondDigit;  ///< levels 10 and above
    vmq::RefPtr<vmq::Label> collectedLabel;
    vmq::RefPtr<vmq::Label> totalLabel;
    vmq::RefPtr<vmq::Sprite> separator;
    vmq::RefPtr<vmq::Sprite> stars[3];
    vmq::RefPtr<vmq::MenuItemSprite> restartItem;
    vmq::RefPtr<vmq::MenuItemSprite> selectItem;
    vmq::RefPtr<vmq::MenuItemSprite> nextItem;
    vmq::RefPtr<vmq::MenuItemSprite> shareItem;
    bool restartChosen = false;
    bool nextChosen = false;
    bool twoDigits = false;
    std::unique_ptr<Music> music;
    StaminaClock clock;

  private:
    void buildStars();
    void openRefill();
    void replaceWith(int stage);
    [[nodiscard]] float boardHeight() const;

    SlidingBoard slide_;
};
