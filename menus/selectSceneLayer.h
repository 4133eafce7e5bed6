#pragma once
// The level select's top bar: the rose and heart counters and the back button. Tapping the
// heart counter opens the stamina refill panel; the back button saves the level select's clock
// and pops back to the title screen (once, however often it is tapped).
//
//   auto bar = selectSceneLayer::create();
//   bar->setPosition(0, 0);
//   levelSelect->addChild(bar);
//   bar->setHeartIcon(heartIcon);   // the level select's, borrowed for its press feedback

#include "engine/base/Ref.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

class selectScene;

class selectSceneLayer : public vmq::Layer {
  public:
    /// Builds and sets up the bar; null when the base layer cannot be set up.
    [[nodiscard]] static vmq::RefPtr<selectSceneLayer> create();

    selectSceneLayer() = default;
    bool init() override;
    /// Leaving the screen (popped, or a level pushed over it) drops the host's banner.
    void onExit() override;

    /// The bar's touch at `p` (design points): heart counter, then the back button.
    void touchAt(vmq::Vec2 p);

    /// Lends the bar the level select's heart icon, which a press on the heart counter
    /// squeezes too. Not owned: the level select keeps it as long as the bar.
    void setHeartIcon(vmq::Sprite* icon) { heartIcon = icon; }

    /// The bar's counters and button, and the borrowed heart icon, to look at and press
    /// (layout checks, tests). The bar owns them, except the icon.
    struct Widgets {
        vmq::Sprite* roseCounter = nullptr;
        vmq::Sprite* heartCounter = nullptr;
        vmq::Sprite* backButton = nullptr;
        vmq::Sprite* heartIcon = nullptr;
    };
    [[nodiscard]] Widgets widgets() const {
        return {roseCounter.get(), heartCounter.get(), backButton.get(), heartIcon};
    }

  private:
    vmq::RefPtr<vmq::Sprite> roseCounter;
    vmq::RefPtr<vmq::Sprite> heartCounter;
    vmq::RefPtr<vmq::Sprite> backButton;
    /// The level select's heart icon; not owned.
    vmq::Sprite* heartIcon = nullptr;
    /// Cleared by the first back press, so a second tap before the pop does nothing.
    bool backArmed = false;

    [[nodiscard]] selectScene* levelSelect() const;

    vmq::RefPtr<vmq::EventListenerTouchOneByOne> touches_;
};
