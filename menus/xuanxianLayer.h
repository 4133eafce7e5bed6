#pragma once
// The options tab of the settings panel: the music and sound-effect switches and the share
// button (shown only when the host allows sharing). A switch takes effect and is saved the
// moment it is touched: "music" / "effect" in the store, startScene::MusicOn / EffectOn for the
// running game; music on restarts the title track, music off silences it at once.
//
//   auto options = xuanxianLayer::create();
//   options->initbgMinY(bodyBottom);
//   options->initmoveLong(distance);   // builds the content and slides it in
//   panel->addChild(options, 5);
//   options->initmusicEffect();

#include <memory>

#include "engine/base/Ref.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

class Music;

class xuanxianLayer : public vmq::Layer {
  public:
    static constexpr float kSlideTime = 0.15f;

    [[nodiscard]] static vmq::RefPtr<xuanxianLayer> create();
    xuanxianLayer();
    ~xuanxianLayer() override;
    bool init() override;

    /// The settings frame body's bottom edge (y, points) at its starting place.
    void initbgMinY(float y);
    /// Stores the slide distance, builds the content (initSpr) and slides it in (moveDown).
    void initmoveLong(float distance);
    void initSpr();
    void moveDown();
    void moveUp();
    /// Shows the switches as the running game's switches stand (off looks for what is off).
    void initmusicEffect();
    /// Registers the tab's touch listener (again, after the about tab was shown).
    void initEventListener();
    /// Removes the tab's touch listener while the about tab is shown.
    void removeListener();

    /// The tab's touch at `p`: the switch under it flips, or the share button is pressed.
    void touchAt(vmq::Vec2 p);

    /// Whether the switches show music / sound effects on.
    [[nodiscard]] bool showsMusicOn() const { return musicOn; }
    [[nodiscard]] bool showsEffectOn() const { return effectOn; }

    /// The share button and the two switches, to look at and press (layout checks, tests);
    /// null before initSpr. The tab owns them.
    struct Widgets {
        vmq::Sprite* shareButton = nullptr;
        vmq::Sprite* shareText = nullptr;
        vmq::Sprite* shareBadge = nullptr;
        vmq::Sprite* musicBack = nullptr;
        vmq::Sprite* musicKnob = nullptr;
        vmq::Sprite* musicCaption = nullptr;
        vmq::Sprite* effectBack = nullptr;
        vmq::Sprite* effectKnob = nullptr;
        vmq::Sprite* effectCaption = nullptr;
    };
    [[nodiscard]] Widgets widgets() const {
        return {shareButton.get(), shareText.get(),  shareBadge.get(),
                musicBack.get(),   musicKnob.get(),  musicCaption.get(),
                effectBack.get(),  effectKnob.get(), effectCaption.get()};
    }

  private:
    void flipMusic();
    void flipEffect();
    static void knobOff(vmq::Sprite* knob, const char* frame);
    static void knobOn(vmq::Sprite* knob, const char* frame);

    vmq::RefPtr<vmq::Sprite> shareButton;
    vmq::RefPtr<vmq::Sprite> shareText;
    vmq::RefPtr<vmq::Sprite> shareBadge;
    vmq::RefPtr<vmq::Sprite> musicBack;
    vmq::RefPtr<vmq::Sprite> musicKnob;
    vmq::RefPtr<vmq::Sprite> musicCaption;
    vmq::RefPtr<vmq::Sprite> effectBack;
    vmq::RefPtr<vmq::Sprite> effectKnob;
    vmq::RefPtr<vmq::Sprite> effectCaption;
    bool musicOn = true;
    bool effectOn = true;
    /// The slide distance and the frame body's bottom edge handed in by the settings panel.
    float moveLong = 0;
    float bgMinY = 0;

    std::unique_ptr<Music> music_;
    vmq::RefPtr<vmq::EventListenerTouchOneByOne> touches_;
    bool listening_ = false;
};
