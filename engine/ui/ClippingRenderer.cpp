#include "engine/ui/ClippingRenderer.h"

#include <algorithm>

namespace vmq {

namespace {

Rect intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.minX(), b.minX());
    const float y0 = std::max(a.minY(), b.minY());
    const float x1 = std::min(a.maxX(), b.maxX());
    const float y1 = std::min(a.maxY(), b.maxY());
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

ClippingRenderer::ClippingRenderer(Renderer& inner, Rect clip) : inner_(inner), clip_(clip) {
    setViewport(inner.viewport());
}

bool ClippingRenderer::clipQuad(QuadDraw& quad, const Rect& clip) {
    const AffineTransform& t = quad.transform;
    const Rect world = t.applyToRect(quad.dest);
    const Rect kept = intersection(world, clip);
    if (kept.size.width <= 0 || kept.size.height <= 0) return false;
    if (kept == world) return true;
    // Only an unturned, unskewed quad with a plain (not sheet-rotated) picture is trimmed.
    if (t.b != 0 || t.c != 0 || t.a == 0 || t.d == 0 || quad.rotated) return true;

    // The kept part back in content space.
    const AffineTransform inv = t.inverse();
    const Rect local = inv.applyToRect(kept);
    const Rect& d = quad.dest;
    // Fractions of the quad that are cut on each side, in content space (y up).
    float left = (local.minX() - d.minX()) / d.size.width;
    float right = (d.maxX() - local.maxX()) / d.size.width;
    float bottom = (local.minY() - d.minY()) / d.size.height;
    float top = (d.maxY() - local.maxY()) / d.size.height;
    // The picture's source rectangle runs y down, and flips mirror it.
    if (quad.flipX) std::swap(left, right);
    if (quad.flipY) std::swap(top, bottom);
    Rect& s = quad.source;
    const float sw = s.size.width, sh = s.size.height;
    s = Rect(s.origin.x + left * sw, s.origin.y + top * sh, sw * (1 - left - right),
             sh * (1 - top - bottom));
    quad.dest = local;
    return true;
}

void ClippingRenderer::drawQuad(const QuadDraw& quad) {
    QuadDraw q = quad;
    if (!clipQuad(q, clip_)) return;
    ++quads_;
    inner_.drawQuad(q);
}

}  // namespace vmq
