/*
 * Draws its content rectangle as a single coloured quad. The create() and init() paths end in the
 * three-argument initWithColor(), which sets fill and size; draw() then combines the fill with the
 * displayed opacity.
 */
#include "engine/scene/LayerColor.h"

#include "engine/backend/Renderer.h"
#include "engine/director/Director.h"

namespace vmq {

RefPtr<LayerColor> LayerColor::create() {
    return create({0, 0, 0, 0});
}

RefPtr<LayerColor> LayerColor::create(Color4B color) {
    RefPtr<LayerColor> l(new LayerColor());
    return l->initWithColor(color) ? l : nullptr;
}

RefPtr<LayerColor> LayerColor::create(Color4B color, float width, float height) {
    RefPtr<LayerColor> l(new LayerColor());
    return l->initWithColor(color, width, height) ? l : nullptr;
}

bool LayerColor::initWithColor(Color4B color) {
    const Size visible = Director::instance().visibleSize();
    return initWithColor(color, visible.width, visible.height);
}

bool LayerColor::initWithColor(Color4B color, float width, float height) {
    setFillColor(color);
    setContentSize({width, height});
    return true;
}

// Replaces only red, green and blue; the fill keeps its own alpha.
void LayerColor::setColor(Color3B color) {
    Node::setColor(color);
    fill_.r = color.r;
    fill_.g = color.g;
    fill_.b = color.b;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // Integer division rounds down: a fill alpha of 110 at opacity 128 gives 55, while 1 at 200
    // gives 0 and draws nothing.
    const uint8_t a = static_cast<uint8_t>(fill_.a * displayedOpacity_ / 255);
    if (a == 0 || size_.width <= 0 || size_.height <= 0) return;
    QuadDraw q;
    q.transform = nodeToWorld;
    q.dest = {0, 0, size_.width, size_.height};
    q.color = {fill_.r, fill_.g, fill_.b, a};
    renderer.drawQuad(q);
}

}  // namespace vmq
