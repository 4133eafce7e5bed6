#pragma once
// The SDL2 renderer behind nodes: draws each quad either into one SDL_RenderGeometry batch per
// run of quads sharing a texture, or, where the quad is a plain (rotated, mirrored) rectangle,
// with one SDL_RenderCopyExF. Which is cheaper depends on the renderer: SDL's software
// renderer is faster with per-quad copies, its OpenGL renderer with big geometry batches; Auto
// picks by the renderer's name. On the software renderer an unturned quad is a plain copy,
// clipped by the frame, of the picture scaled once to its size (ScaledCopies), and an
// unturned flat one a fill, or a copy of a plane of its colour when it is see-through.

#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/backend/Renderer.h"
#include "engine/backend/ScaledCopies.h"

namespace vmq {

enum class QuadMode { Auto, Geometry, CopyEx };

/// The design area of `v` in output pixels from the top-left, rounded to whole pixels: the
/// clip rectangle of every frame (outside it are the letterbox bars).
[[nodiscard]] SDL_Rect designAreaPixels(const Viewport& v);

class SdlRenderer : public Renderer {
  public:
    /// Draws through `renderer` (not owned; call Texture::releaseHandlesOf before it goes —
    /// the destructor does that). `present` calls SDL_RenderPresent at each frame's end.
    explicit SdlRenderer(SDL_Renderer* renderer, bool present = true);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void setQuadMode(QuadMode mode);
    /// The mode in use (Auto resolved).
    [[nodiscard]] QuadMode quadMode() const { return mode_; }
    [[nodiscard]] SDL_Renderer* sdl() const { return renderer_; }
    /// The SDL renderer's name ("software", "opengl", ...).
    [[nodiscard]] const char* name() const { return name_; }

    /// Clears the whole output, then clips what follows to the design area.
    void beginFrame(Color4B clear) override;
    void drawQuad(const QuadDraw& quad) override;
    void endFrame() override;
    /// Uploads in bands; a window's renderer lets the picture drop its decoded pixels once the
    /// device holds them all (an offscreen one keeps them: it is what screenshots draw with).
    bool uploadAhead(const Texture& texture, int maxRows) override;
    void reserveTexture(int pixelWidth, int pixelHeight) override;

    /// Reads the whole output back (what the last frame drew, before it is presented) and
    /// writes it as PNG; false (logged, naming the file) on failure.
    bool saveOutputPng(const std::string& path) const;

  protected:
    /// Starts drawing through `renderer` (for subclasses that make it after construction).
    void attach(SDL_Renderer* renderer);
    void flush();
    /// Draws a dot of `texture` (and once, a flat one) so the driver's first-use work happens now.
    void warmUp(SDL_Texture* texture);
    /// Draws once in every draw state the frames use (the first warmUp does this).
    void warmUpDrawStates();
    /// The software renderer's plain copy of an unturned quad; false when it does not apply.
    bool copyUnturned(const QuadDraw& q, SDL_Texture* tex, const SDL_Rect& src, SDL_FRect dst,
                      SDL_RendererFlip flip);
    /// The software renderer's fill of an unturned flat quad covering `dst` (output pixels);
    /// false when it does not apply yet (no plane of a see-through colour made).
    bool fillUnturned(Color4B color, SDL_FRect dst);
    /// The part of `to` the frame shows (its clip, else the whole output); false for none.
    bool shownPart(const SDL_Rect& to, SDL_Rect* shown) const;

    SDL_Renderer* renderer_;

  private:
    bool present_;
    QuadMode mode_ = QuadMode::Geometry;
    const char* name_ = "";
    bool software_ = false;
    bool warmedFlat_ = false;
    bool window_ = false;  // draws into a window (not an offscreen surface)
    SDL_Texture* batchTexture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::unique_ptr<ScaledCopies> copies_;  // the software renderer's
};

}  // namespace vmq
