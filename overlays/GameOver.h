#pragma once
// GameOver: the board shown when the character dies. In normal mode it shows the chapter's
// failure picture and text with two buttons, back to the level select and try again (which
// costs a heart, or opens the refill board when none is left). In extreme mode it is the run's
// result: levels cleared in this run, the best run (stored when beaten, with a new-record
// badge), and home, new run and share. Building it counts the death ("dieCount" and the
// bridge's loseCount) and asks the host for the interstitial "gameOver".
//
//   auto over = GameOver::create(stage, chapter);
//   over->initSpr();
//   levelScene->addChild(over);
//
// The board swallows every touch beneath it. Once one button has started its action the
// others do nothing, unless that action only opened the refill board.
//
// The three static flags tell the panel why the level was lost; the death routines set them
// just before they open it. In extreme mode the panel tests dogdie, then man, then overSide,
// and clears only the first one set; in normal mode nothing clears them.

#include "engine/base/Ref.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "overlays/EndBoard.h"

class GameOver : public EndBoard {
  public:
    /// Set by the dog-window death.
    static bool dogdie;
    /// Set by the window-man death.
    static bool man;
    /// Set by the gear, trap and out-of-map deaths.
    static bool overSide;

    static constexpr float kSlide = 0.15f;
    /// Wait after the close before the level scene is popped (0.25 s after the tap in all).
    static constexpr float kAfterClose = 0.1f;

    /// Builds the panel: dim, touch blocking, the death counted, the interstitial requested.
    /// For `level`, with the target person of `chapter` (0: the level's). Null when the colour
    /// layer cannot be set up.
    [[nodiscard]] static vmq::RefPtr<GameOver> create(int level, int chapter = 0);

    GameOver(int level, int chapter);
    ~GameOver() override;
    bool init() override;

    /// Builds the mode's pictures, labels and buttons ("maximum" picks the mode) and starts the
    /// show.
    void initSpr();

    /// Slides every board node down by half the screen and half the board over 0.15 s.
    void moveDown();
    /// Slides them back up; 0.1 s later the level scene is popped unless a restart replaced it.
    void moveUp() override;

    void menuRestartCallback(vmq::Ref* sender);

    /// "maximum" as initSpr read it.
    [[nodiscard]] bool extreme() const { return extreme_; }

    /// The board's pictures and buttons, to look at and press (layout checks, tests); null
    /// where the mode has none.
    struct Widgets : EndBoard::Widgets {
        vmq::Sprite* failText = nullptr;
        vmq::Sprite* failPicture = nullptr;
        vmq::Sprite* currentRun = nullptr;
        vmq::Sprite* bestRun = nullptr;
        vmq::Sprite* newRecord = nullptr;
        vmq::Label* currentLabel = nullptr;
        vmq::Label* bestLabel = nullptr;
    };
    [[nodiscard]] Widgets widgets() const;

  private:
    void initNormal();
    void initExtreme();
    [[nodiscard]] float slideDistance() const;

    vmq::RefPtr<vmq::Sprite> failText;     ///< normal mode
    vmq::RefPtr<vmq::Sprite> failPicture;  ///< hidden in extreme mode when no cause was set
    vmq::RefPtr<vmq::Sprite> currentRun;   ///< extreme mode
    vmq::RefPtr<vmq::Sprite> bestRun;      ///< extreme mode
    vmq::RefPtr<vmq::Sprite> newRecord;    ///< extreme mode, visible when the best was beaten
    vmq::RefPtr<vmq::Label> currentLabel;
    vmq::RefPtr<vmq::Label> bestLabel;
    bool extreme_ = false;
};
