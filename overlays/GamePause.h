#pragma once
// GamePause: the pause board. It slides down in 0.15 s, then pauses the engine (everything
// freezes; touches still arrive). Around the continue picture sit four buttons that act at once:
// sound effects on/off, restart (spends a heart, or opens the refill board when none is left),
// music on/off, and back to the level select. Continue itself is handled by the level layer,
// which resumes the engine and calls moveUp. Each opening asks the host for the interstitial
// "gamePause".
//
//   auto pause = GamePause::create(stage);
//   levelScene->addChild(pause);
//
// Lives in the level scene until it slides away (continue) or the scene is popped or replaced.

#include <memory>

#include "core/SlidingBoard.h"
#include "engine/base/Ref.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "stamina/StaminaClock.h"

class Music;

class GamePause : public vmq::LayerColor {
  public:
    /// Name of the continue picture, which the level layer hit-tests.
    static constexpr const char* kContinueName = "continue";
    static constexpr float kSlide = 0.15f;

    /// Builds the panel of `level` above the screen, starts its show and requests the
    /// interstitial. Null when the colour layer cannot be set up.
    [[nodiscard]] static vmq::RefPtr<GamePause> create(int level);

    explicit GamePause(int level);
    ~GamePause() override;
    bool init() override;

    /// Slides down over 0.15 s, then pauses the engine.
    void moveDown();
    /// Slides up over 0.15 s, then removes the panel. Runs once.
    void moveUp();

    void menuEffectCallback(vmq::Ref* sender);
    void menuMusicCallback(vmq::Ref* sender);
    void menuRestartCallback(vmq::Ref* sender);
    void menuSelectCallback(vmq::Ref* sender);

    /// Full save of the clock copy (the date, "countmin", "countsec", "tl").
    void savedate();

    /// True once continue, restart or select has begun to end the panel.
    [[nodiscard]] bool leaving() const { return leaving_; }

    /// The level being played.
    [[nodiscard]] int shownLevel() const { return level; }

    /// The board's buttons and pictures, to look at and press (layout checks, tests). The
    /// board owns them.
    struct Widgets {
        vmq::Sprite* continueSprite = nullptr;
        vmq::MenuItemSprite* effectItem = nullptr;
        vmq::MenuItemSprite* musicItem = nullptr;
        vmq::MenuItemSprite* selectItem = nullptr;
        vmq::MenuItemSprite* restartItem = nullptr;
        vmq::Menu* menu = nullptr;
        vmq::Sprite* board = nullptr;
    };
    [[nodiscard]] Widgets widgets() const {
        return {continueSprite.get(), effectItem.get(), musicItem.get(), selectItem.get(),
                restartItem.get(),    menu.get(),       board.get()};
    }

  private:
    [[nodiscard]] float slideDistance() const;

    const int level;
    vmq::RefPtr<vmq::Sprite> continueSprite;
    vmq::RefPtr<vmq::MenuItemSprite> effectItem;
    vmq::RefPtr<vmq::MenuItemSprite> musicItem;
    vmq::RefPtr<vmq::MenuItemSprite> selectItem;
    vmq::RefPtr<vmq::MenuItemSprite> restartItem;
    vmq::RefPtr<vmq::Menu> menu;
    vmq::RefPtr<vmq::Sprite> board;
    std::unique_ptr<Music> music;
    /// The clock copy used by a restart (hearts, countdown minutes and seconds).
    StaminaClock clock;

    SlidingBoard slide_;
    bool leaving_ = false;
};
