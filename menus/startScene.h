#pragma once
// The title screen, first screen of the run and bottom of the scene stack for its whole life:
// the normal-mode button (pushes the level select), the extreme-mode button (a random level, or
// the unlock notice while locked), settings, the character shop, and the host-driven notice and
// more-games buttons. It starts the menu music, loads the sound switches, shows the animated
// figure while character 1 is chosen and owns the game's only back-key handling: releasing
// Escape (the back key) on any screen asks the host to end the game.
//
// The class owns the process-wide flags between screens (core/TitleFlags.h), so
// `startScene::refreshMG` and the others name them.
//
//   vmq::Director::instance().runWithScene(startScene::createScene());

#include <memory>

#include "core/TitleFlags.h"
#include "engine/base/Ref.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class Music;

class startScene : public vmq::Layer, public TitleFlags {
  public:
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

    /// True from the set-up until the figure is first built.
    [[nodiscard]] bool isFigurePending() const { return figurePending; }

    /// The title's buttons, their dots and the figure (null until first shown), to look at and
    /// press (layout checks, tests). The layer owns them.
    struct Widgets {
        vmq::Sprite* background = nullptr;
        vmq::Sprite* normalButton = nullptr;
        vmq::Sprite* extremeButton = nullptr;
        vmq::Sprite* noticeButton = nullptr;
        vmq::Sprite* noticeDot = nullptr;
        vmq::Sprite* moreButton = nullptr;
        vmq::Sprite* moreDot = nullptr;
        vmq::Sprite* configButton = nullptr;
        vmq::Sprite* shopButton = nullptr;
        vmq::Sprite* figure = nullptr;
    };
    [[nodiscard]] Widgets widgets() const {
        return {background.get(), normalButton.get(), extremeButton.get(), noticeButton.get(),
                noticeDot.get(),  moreButton.get(),   moreDot.get(),       configButton.get(),
                shopButton.get(), figure.get()};
    }

  private:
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
