#pragma once
// A box of a given size that holds other nodes: optionally filled with a colour or stretched
// picture, optionally clipping its children to itself. Pages of a page view are panels.
// Anchor (0, 0).

#include "engine/asset/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace vmq {

class Panel : public Node {
  public:
    /// An empty, transparent panel of `size` points.
    [[nodiscard]] static RefPtr<Panel> create(Size size = {});

    /// Fills the box with `color` at `opacity` (0..255).
    void setBackgroundColor(Color3B color, uint8_t opacity = 255);
    /// Stretches `frame` over the box (null removes it).
    void setBackgroundImage(SpriteFrame* frame) { background_ = frame; }
    /// Removes the colour fill.
    void clearBackgroundColor() { hasColor_ = false; }
    /// Whether children are cut to the box (default false).
    void setClippingEnabled(bool on) { clip_ = on; }
    [[nodiscard]] bool isClippingEnabled() const { return clip_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld,
               uint8_t inheritedOpacity = 255) override;

  protected:
    Panel() = default;

  private:
    bool hasColor_ = false;
    Color3B bgColor_;
    uint8_t bgOpacity_ = 255;
    RefPtr<SpriteFrame> background_;
    bool clip_ = false;
};

}  // namespace vmq
