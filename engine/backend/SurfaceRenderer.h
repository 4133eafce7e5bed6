#pragma once
// Draws with SDL's software renderer into an offscreen surface (no window, no video device):
// headless screenshots and image checks. Pixels are identical run to run.

#include <string>

#include "engine/backend/SdlRenderer.h"

namespace vmq {

class SurfaceRenderer final : public SdlRenderer {
  public:
    /// A `width` × `height` pixel surface.
    SurfaceRenderer(int width, int height);
    ~SurfaceRenderer() override;

    /// False (logged) when the surface or renderer could not be made.
    [[nodiscard]] bool ok() const { return surface_ && renderer_; }
    [[nodiscard]] SDL_Surface* surface() const { return surface_; }
    /// The pixel at (x, y) from the top-left, as RGBA.
    [[nodiscard]] Color4B pixel(int x, int y) const;
    /// Writes the surface as PNG; false (logged) on failure.
    bool savePng(const std::string& path) const;

  private:
    static SDL_Renderer* makeRenderer(SDL_Surface* surface);
    SDL_Surface* surface_;
};

}  // namespace vmq
