/*
 * Draws a box as up to two layered quads, a colour fill and then a picture, and can cut its
 * drawing to that box. draw paints the panel's own quads, while visit decides whether the node is
 * traversed with the caller's renderer or with one that clips.
 */
#include "engine/ui/Panel.h"

#include "engine/backend/Renderer.h"
#include "engine/ui/ClippingRenderer.h"

namespace vmq {

RefPtr<Panel> Panel::create(Size size) {
    RefPtr<Panel> p(new Panel());
    if (!p->init()) return nullptr;
    p->setContentSize(size);
    return p;
}

void Panel::setBackgroundColor(Color3B color, uint8_t opacity) {
    hasColor_ = true;
    bgColor_ = color;
    bgOpacity_ = opacity;
}

void Panel::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Size s = getContentSize();
    // An empty or negative size gives no quad at all.
    if (s.width <= 0 || s.height <= 0) return;
    const uint8_t shown = getDisplayedOpacity();
    if (hasColor_) {
        QuadDraw q;
        q.transform = nodeToWorld;
        q.dest = Rect(0, 0, s.width, s.height);
        // Channels are multiplied as 0..255 fractions in int, so the product cannot overflow a
        // byte before the division: 200 tinted by 128 gives 25600 / 255 = 100.
        q.color = {static_cast<uint8_t>(bgColor_.r * color_.r / 255),
                   static_cast<uint8_t>(bgColor_.g * color_.g / 255),
                   static_cast<uint8_t>(bgColor_.b * color_.b / 255),
                   static_cast<uint8_t>(bgOpacity_ * shown / 255)};
        renderer.drawQuad(q);
    }
    // Drawn after the fill, so the colour shows through transparent parts of the picture.
    // bgOpacity_ does not affect the picture.
    if (background_ && background_->getTexture()) {
        QuadDraw q;
        q.texture = background_->getTexture();
        q.transform = nodeToWorld;
        q.dest = Rect(0, 0, s.width, s.height);
        q.source = background_->getRect();
        q.rotated = background_->isRotated();
        q.color = {color_.r, color_.g, color_.b, shown};
        renderer.drawQuad(q);
    }
}

void Panel::visit(Renderer& renderer, const AffineTransform& parentToWorld,
                  uint8_t inheritedOpacity) {
    if (!clip_ || !isVisible()) {
        Node::visit(renderer, parentToWorld, inheritedOpacity);
        return;
    }
    const Size s = getContentSize();
    const AffineTransform world = parentToWorld * getNodeToParentTransform();
    ClippingRenderer clipped(renderer, world.applyToRect(Rect(0, 0, s.width, s.height)));
    // Takes parentToWorld, not world, which already includes this node's own transform and serves
    // only to place the clip box.
    Node::visit(clipped, parentToWorld, inheritedOpacity);
}

}  // namespace vmq
