#pragma once
// tipLayer: level 1's hint. The screen dims a little and the hint picture pulses (scale 0.5 to
// 0.7 and back, 0.8 s a cycle) until the level layer removes the overlay (tag 2222222 in the
// level scene) at the next launching tap. It takes no input of its own.
//
//   auto tip = tipLayer::create();
//   scene->addChild(tip, 0, GameFunc::kTipTag);

#include "engine/base/Ref.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

class tipLayer : public vmq::LayerColor {
  public:
    static constexpr const char* kPicture = "res/tip.png";
    static constexpr float kSmall = 0.5f;
    static constexpr float kLarge = 0.7f;

    /// Builds the overlay and starts the pulse. Null when the colour layer cannot be set up.
    [[nodiscard]] static vmq::RefPtr<tipLayer> create();

    tipLayer() = default;
    bool init() override;

    /// One pulse cycle on the hint: to 0.7 in 0.4 s, to 0.5 in 0.4 s, then the next cycle.
    void sprCallback();

    /// The hint picture, a child of the overlay.
    [[nodiscard]] vmq::Sprite* hintPicture() const { return hint.get(); }

  private:
    vmq::RefPtr<vmq::Sprite> hint;
};
