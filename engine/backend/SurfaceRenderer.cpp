/*
 * Binds an SDL software renderer to a 32-bit ARGB surface in memory and hands it to the base
 * class; pixel() and savePng() then read that surface directly. A failed surface leads to a null
 * renderer, not an exception, so ask ok() after construction.
 */
#include "engine/backend/SurfaceRenderer.h"
#include "engine/backend/PngFile.h"

#include <SDL_image.h>

#include "engine/asset/Texture.h"
#include "engine/base/Log.h"

namespace vmq {
namespace {
SDL_Surface* makeSurface(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) logError("offscreen surface {}x{} cannot be made: {}", w, h, SDL_GetError());
    return s;
}
}  // namespace

SDL_Renderer* SurfaceRenderer::makeRenderer(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) logError("software renderer cannot be made: {}", SDL_GetError());
    return r;
}

SurfaceRenderer::SurfaceRenderer(int width, int height)
    : SdlRenderer(nullptr, false), surface_(makeSurface(width, height)) {
    // The base starts with a null renderer because surface_ is initialised after it; the real one
    // can be attached only here.
    attach(makeRenderer(surface_));
    Viewport v;
    v.pixelWidth = float(width);
    v.pixelHeight = float(height);
    v.designWidth = float(width);
    v.designHeight = float(height);
    setViewport(v);
}

SurfaceRenderer::~SurfaceRenderer() {
    if (renderer_) {
        // Handles go while the renderer still exists, since destroying it frees its textures. The
        // surface goes last because the renderer draws into it.
        Texture::releaseHandlesOf(renderer_);
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (surface_) SDL_FreeSurface(surface_);
}

Color4B SurfaceRenderer::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
    // pitch counts bytes and may include row padding, so rows are stepped in bytes before indexing
    // 4-byte pixels.
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    uint8_t r, g, b, a;
    SDL_GetRGBA(p, surface_->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

bool SurfaceRenderer::savePng(const std::string& path) const {
    if (!surface_) return false;
    std::string error;
    if (!writePngFile(surface_, path, &error)) {
        logError("{}", error);
        return false;
    }
    return true;
}

}  // namespace vmq
