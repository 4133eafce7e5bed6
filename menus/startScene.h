#pragma once
// The title screen, first screen of the run and bottom of the scene stack for its whole life:
// the normal-mode button (pushes the level select), the extreme-mode button (a random level, or
// the unlock notice while locked), settings, the character shop, and the host-driven notice and
// more-games buttons. It starts the menu music, loads the sound switches, shows the animated
// figure while character 1 is chosen and owns the game's only back-key handling: releasing
// Escape (the back key) on any screen asks the host to end the game.
//
// The class also holds the process-wide flags through which one screen tells the next one to
// run that something changed while it was covered. Every flag is read and written on the main
// thread only, is never saved, and is cleared by the reader once it has acted on it.
//
//   vmq::Director::instance().runWithScene(startScene::createScene());

#include <memory>

#include "engine/base/Ref.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class Music;

class startScene : public vmq::Layer {
  public:
    /// The refill panel bought one heart: the running stamina clock adds it, takes 20 roses.
    static bool refreshTL;
    /// The refill panel bought a full clock: the running stamina clock fills it, takes 100 roses.
    static bool isFull;
    /// A panel popped the level scene on its way back to the level select, which reloads its
    /// stars, locks, hearts and roses. The level HUD only refreshes its roses and leaves it set.
    static bool backToSelect;
    /// The roses changed (a rose picked up, a character bought): re-read "meigui" for display.
    static bool refreshMG;
    /// The chosen character changed: whoever shows the character re-skins it from "jueseIndex".
    static bool changeJuese;
    /// The chapter panel asks the level select to turn its page view to the next chapter.
    static bool movepageView;
    /// The shop's character tab reloads which characters are owned.
    static bool refreshjuese;
    /// Background music switched on (loaded from "music" by the title screen). Starts true.
    static bool MusicOn;
    /// Sound effects switched on (loaded from "effect" by the title screen). Starts true.
    static bool EffectOn;

    /// Sprite sheet of the title figure's 18 frames "gif_1.png" .. "gif_18.png".
    static constexpr const char* kFigureSheet = "res/image/start/gif.plist";
    /// Key of the per-frame check.
    static constexpr const char* kFrameKey = "starScene";

    /// A new scene holding one title layer. Called once, at launch.
    [[nodiscard]] static vmq::RefPtr<vmq::Scene> createScene();
    /// Builds and sets up the title layer; null when the base layer cannot be set up.
    [[nodiscard]] static vmq::RefPtr<startScene> create();

    startScene();
    ~startScene() override;

    bool init() override;

    /// Every frame: the extreme button's unlocked picture, and the figure when changeJuese is set.
    void frameCheck();
    /// The title's touch: the first button (in the fixed order) that holds `p` reacts. Returns
    /// the pressed button or null. Only while the title is the showing screen.
    vmq::Sprite* pressAt(vmq::Vec2 p);

    /// "maximum" = false, then a new level select is pushed.
    void startNormalMode();
    /// "maximum" = true, the run's counters zeroed, then a random level 1..48 is pushed.
    void startExtremeMode();

    // Children (held by the layer too).
    vmq::RefPtr<vmq::Sprite> background;
    vmq::RefPtr<vmq::Sprite> normalButton;
    vmq::RefPtr<vmq::Sprite> extremeButton;
    vmq::RefPtr<vmq::Sprite> noticeButton;
    vmq::RefPtr<vmq::Sprite> noticeDot;
    vmq::RefPtr<vmq::Sprite> moreButton;
    vmq::RefPtr<vmq::Sprite> moreDot;
    vmq::RefPtr<vmq::Sprite> configButton;
    vmq::RefPtr<vmq::Sprite> shopButton;
    /// The animated figure; null until character 1 is shown for the first time.
    vmq::RefPtr<vmq::Sprite> figure;
    /// Set while the layer is set up, cleared when the figure is built.
    bool figurePending = false;

  private:
    void addHostButtons();
    void addCornerButtons();
    void showFigure();
    void onKeyReleased(vmq::KeyCode key);
    void openConfig();
    void openShop();
    void openExtremeLock();
    [[nodiscard]] bool isShowing() const;

    std::unique_ptr<Music> music_;
    vmq::RefPtr<vmq::EventListenerKeyboard> keys_;
    vmq::RefPtr<vmq::EventListenerTouchOneByOne> touches_;
};
