/*
 * Measures where nodes appear in world space, for layout checks. A rectangle in the node's own
 * coordinates is chosen by node kind: glyph box, box of visible pixels, or content rectangle. Its
 * corners then go through the node-to-world transform and are boxed again. The remaining functions
 * compare such boxes or print them.
 */
#include "engine/testing/DrawnBox.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>

#include "engine/asset/SpriteFrame.h"
#include "engine/asset/Texture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace vmq::testing {

namespace {

// All four corners are needed, since rotation can make any of them the extreme one: a 10 by 10
// square turned 45 degrees gives a box about 14.1 wide.
Rect worldBoxOf(const Node* node, const Rect& local) {
    const AffineTransform t = node->getNodeToWorldTransform();
    const Vec2 c[] = {t.apply({local.minX(), local.minY()}), t.apply({local.maxX(), local.minY()}),
                      t.apply({local.minX(), local.maxY()}), t.apply({local.maxX(), local.maxY()})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

constexpr uint8_t kVisibleAlpha = 16;

}  // namespace

Rect screenBox(const Node* node) {
    if (!node) return {};
    const Size s = node->getContentSize();
    return worldBoxOf(node, {0, 0, s.width, s.height});
}

Rect drawnBox(const Node* node) {
    if (const auto* label = dynamic_cast<const Label*>(node)) {
        return worldBoxOf(node, label->glyphBox());
    }
    const auto* sprite = dynamic_cast<const Sprite*>(node);
    const RefPtr<SpriteFrame> frame = sprite ? sprite->getSpriteFrame() : nullptr;
    SDL_Surface* surface = frame && frame->getTexture() ? frame->getTexture()->surface() : nullptr;
    // The scan below reads upright frames as 32-bit pixels, so other layouts fall back to the
    // content rectangle.
    if (!surface || frame->isRotated() || surface->format->BytesPerPixel != 4) {
        return screenBox(node);
    }
    const Rect r = frame->getRect();
    const int rx = int(r.minX()), ry = int(r.minY()), rw = int(r.size.width),
              rh = int(r.size.height);
    // The range starts inverted, so the first visible pixel sets all four bounds; x1 stays -1 when
    // none is found.
    int x0 = rw, x1 = -1, y0 = rh, y1 = -1;  // pixels of the frame, y down
    SDL_LockSurface(surface);
    for (int y = 0; y < rh; ++y) {
        const auto* row =
            static_cast<const uint8_t*>(surface->pixels) + size_t(ry + y) * size_t(surface->pitch);
        for (int x = 0; x < rw; ++x) {
            uint8_t cr, cg, cb, ca;
            SDL_GetRGBA(reinterpret_cast<const uint32_t*>(row)[rx + x], surface->format, &cr, &cg,
                        &cb, &ca);
            if (ca <= kVisibleAlpha) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x);
            y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    SDL_UnlockSurface(surface);
    if (x1 < 0) return {screenBox(node).midX(), screenBox(node).midY(), 0, 0};
    // The trimmed picture sits in the content rectangle at its offset from the centre.
    const Size original = frame->getOriginalSize();
    // With an original width of 100, a trimmed width of 60 and an offset of 5, left is 20 + 5 =
    // 25.
    const float left = (original.width - r.size.width) / 2 + frame->getOffset().x;
    const float bottom = (original.height - r.size.height) / 2 + frame->getOffset().y;
    // Rows count down while node y goes up, so the lowest visible row gives the bottom: rh 10 and
    // y1 7 add 2. Both bounds are inclusive, hence the + 1 in the sizes.
    const Rect local{left + float(x0), bottom + float(rh - 1 - y1), float(x1 - x0 + 1),
                     float(y1 - y0 + 1)};
    return worldBoxOf(node, local);
}

bool boxesCross(const Rect& a, const Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

bool boxInside(const Rect& inner, const Rect& outer) {
    return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() &&
           inner.minY() >= outer.minY() && inner.maxY() <= outer.maxY();
}

std::string describeBox(const Rect& r) {
    return fmt::format("({:.1f}, {:.1f}) - ({:.1f}, {:.1f})", r.minX(), r.minY(), r.maxX(),
                       r.maxY());
}

}  // namespace vmq::testing
