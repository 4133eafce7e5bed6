#pragma once
// What nodes draw through: textured, tinted, alpha-blended quads in design points.
// The director sets the viewport (design points -> pixels); implementations batch by texture.
//
// Implementations: SdlRenderer (a window's renderer, or SDL's software renderer on an
// offscreen surface for screenshots) and CountingRenderer (headless: counts, draws nothing).

#include <cstdint>

#include "engine/base/Math.h"

namespace vmq {

class Texture;

/// One quad: the rectangle `dest` of a node's content space, mapped by `transform` to design
/// points, showing the `source` pixels of `texture` (or a flat colour when texture is null).
struct QuadDraw {
    const Texture* texture = nullptr;
    AffineTransform transform;
    /// In the node's content space (points, y up).
    Rect dest;
    /// In texture pixels from the top-left, unrotated size (as the picture appears).
    Rect source;
    /// The source is stored turned 90° clockwise in the texture (sprite sheets do this).
    bool rotated = false;
    bool flipX = false;
    bool flipY = false;
    Color4B color;
};

/// Design points -> output pixels: uniform scale, then an offset (letterbox bars), y flipped.
struct Viewport {
    float scale = 1;
    float offsetX = 0;
    float offsetY = 0;  // from the bottom of the output
    float pixelWidth = 540;
    float pixelHeight = 304;
    /// The design area's size in points; nothing is drawn outside it (the bars stay clear).
    float designWidth = 540;
    float designHeight = 304;

    [[nodiscard]] Vec2 toPixels(Vec2 design) const {
        return {offsetX + design.x * scale, pixelHeight - (offsetY + design.y * scale)};
    }
    [[nodiscard]] Vec2 toDesign(Vec2 pixel) const {
        return {(pixel.x - offsetX) / scale, (pixelHeight - pixel.y - offsetY) / scale};
    }
    /// True for a design point inside the design area (edges included), not in a bar.
    [[nodiscard]] bool inDesignArea(Vec2 design) const {
        return design.x >= 0 && design.y >= 0 && design.x <= designWidth &&
               design.y <= designHeight;
    }
};

class Renderer {
  public:
    virtual ~Renderer() = default;

    void setViewport(const Viewport& v) { viewport_ = v; }
    [[nodiscard]] const Viewport& viewport() const { return viewport_; }

    /// Starts a frame: clears the whole output to `clear` (letterbox bars included); what the
    /// frame draws after that stays inside the design area.
    virtual void beginFrame(Color4B clear) = 0;
    virtual void drawQuad(const QuadDraw& quad) = 0;
    /// Flushes what is batched and presents (a window) or leaves the pixels (a surface).
    virtual void endFrame() = 0;

    /// Puts up to `maxRows` more rows of `texture` on the device ahead of its first draw; true
    /// once it is all there (renderers without a device: at once).
    virtual bool uploadAhead(const Texture& texture, int maxRows) {
        (void)texture;
        (void)maxRows;
        return true;
    }

    /// Makes a device texture of that size now, for the first picture of that size uploaded
    /// later (renderers without a device: nothing).
    virtual void reserveTexture(int pixelWidth, int pixelHeight) {
        (void)pixelWidth;
        (void)pixelHeight;
    }

    /// Quads drawn since the last beginFrame.
    [[nodiscard]] uint64_t quadsThisFrame() const { return quads_; }

  protected:
    Viewport viewport_;
    uint64_t quads_ = 0;
};

}  // namespace vmq
