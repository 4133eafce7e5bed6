#pragma once
// GameWin: the board shown when a normal-mode level is won. It shows the chapter's target, the
// level number, the roses collected out of those placed and this attempt's stars, and offers
// back to the level select, play again, next level and share. Building it records progress
// (the next level, or the next chapter when enough stars are earned; extreme mode after level
// 48) and gives back the heart the level's start cost. It asks the host for the interstitial
// "gameWin"; "open_share" = "true" shows the share button.
//
//   auto win = GameWin::create(stage, chapter);
//   win->initlevelLabel();
//   levelScene->addChild(win);
//
// The board swallows every touch beneath it. Once one button has started its action the others
// do nothing, unless that action only opened the refill board.

#include <array>
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "overlays/EndBoard.h"

class GameWin : public EndBoard {
  public:
    static constexpr float kSlide = 0.15f;
    /// Wait after the close before the level scene is popped (0.25 s after the tap in all).
    static constexpr float kAfterClose = 0.1f;
    /// Stars over levels 1..12k that open the first level of the next chapter.
    static constexpr int kChapterStars[3] = {30, 60, 90};

    /// Builds the dim, the board, the title and its words, the touch blocking, and requests the
    /// interstitial, for `level` with the target person of `chapter` (0: the level's). Null when
    /// the colour layer cannot be set up.
    [[nodiscard]] static vmq::RefPtr<GameWin> create(int level, int chapter = 0);

    GameWin(int level, int chapter);
    ~GameWin() override;
    bool init() override;

    /// Builds what depends on the level and the attempt and starts the show. The win itself
    /// was saved at the arrival (overlays/WinRecord.h).
    void initlevelLabel();

    /// Slides every board node down over 0.15 s.
    void moveDown();
    /// Slides them back up; 0.1 s later the level scene is popped unless restart or next
    /// replaced it.
    void moveUp() override;

    void menuRestartCallback(vmq::Ref* sender);
    void menuNextCallback(vmq::Ref* sender);

    /// Load with credit for time away, on the panel's clock copy (a never-saved clock keeps
    /// the copy's hearts).
    void readdata();
    /// Stars this attempt earned from `got` of `placed` roses (0..3).
    [[nodiscard]] static int starsFor(int got, int placed);
    /// Sum of the first `count` digits of a star record; missing places count 0.
    [[nodiscard]] static int starSum(const std::string& record, int count);

    /// The board's pictures and buttons, to look at and press (layout checks, tests).
    struct Widgets : EndBoard::Widgets {
        vmq::Sprite* leftWord = nullptr;
        vmq::Sprite* rightWord = nullptr;
        vmq::Sprite* target = nullptr;
        vmq::Sprite* corner = nullptr;
        vmq::Sprite* rosesWord = nullptr;
        vmq::Sprite* roseIcon = nullptr;
        vmq::Sprite* firstDigit = nullptr;
        vmq::Sprite* secondDigit = nullptr;
        vmq::Label* collectedLabel = nullptr;
        vmq::Label* totalLabel = nullptr;
        vmq::Sprite* separator = nullptr;
        std::array<vmq::Sprite*, 3> stars{};
        vmq::MenuItemSprite* nextItem = nullptr;
    };
    [[nodiscard]] Widgets widgets() const;

  private:
    void buildStars();
    void replaceWith(int stage);
    [[nodiscard]] float boardHeight() const;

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
    vmq::RefPtr<vmq::MenuItemSprite> nextItem;
    bool nextChosen = false;
    bool twoDigits = false;
};
