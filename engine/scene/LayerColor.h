#pragma once
// LayerColor: a layer filled with one RGBA colour over its content rectangle (by default the
// visible area). The fill's alpha is the colour's alpha times the node's opacity.
//
//   auto dim = vmq::LayerColor::create({0, 0, 0, 110});   // translucent black over the screen

#include "engine/scene/Layer.h"

namespace vmq {

class LayerColor : public Layer {
  public:
    [[nodiscard]] static RefPtr<LayerColor> create();
    [[nodiscard]] static RefPtr<LayerColor> create(Color4B color);
    [[nodiscard]] static RefPtr<LayerColor> create(Color4B color, float width, float height);

    /// Sets up with `color` covering the visible area; derived panels call this from init().
    bool initWithColor(Color4B color);
    bool initWithColor(Color4B color, float width, float height);
    bool init() override { return initWithColor({0, 0, 0, 0}); }

    void setColor(Color3B color) override;
    /// The fill colour including its own alpha.
    void setFillColor(Color4B color) {
        fill_ = color;
        color_ = {color.r, color.g, color.b};
    }
    [[nodiscard]] Color4B getFillColor() const { return fill_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  protected:
    LayerColor() = default;

  private:
    Color4B fill_{0, 0, 0, 0};
};

}  // namespace vmq
