#include "engine/backend/SdlRenderer.h"
#include "engine/backend/PngFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include <SDL_image.h>

#include "engine/asset/Texture.h"
#include "engine/base/Log.h"

namespace vmq {

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, bool present)
    : renderer_(nullptr), present_(present) {
    attach(renderer);
    vertices_.reserve(4096);
    indices_.reserve(6144);
}

void SdlRenderer::attach(SDL_Renderer* renderer) {
    copies_.reset();
    renderer_ = renderer;
    SDL_RendererInfo info;
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.name) name_ = info.name;
    software_ = std::strcmp(name_, "software") == 0;
    window_ = renderer_ && SDL_RenderGetWindow(renderer_) != nullptr;
    if (software_) copies_ = std::make_unique<ScaledCopies>(renderer_);
    setQuadMode(QuadMode::Auto);
}

SdlRenderer::~SdlRenderer() {
    copies_.reset();
    if (renderer_) Texture::releaseHandlesOf(renderer_);
}

void SdlRenderer::setQuadMode(QuadMode mode) {
    if (mode == QuadMode::Auto) mode = software_ ? QuadMode::CopyEx : QuadMode::Geometry;
    mode_ = mode;
}

void SdlRenderer::beginFrame(Color4B clear) {
    quads_ = 0;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
    // Untextured geometry takes the renderer's draw blend mode (textures carry their own).
    // SDL's default is none, which the OpenGL renderers honour: a translucent fill would
    // cover what is under it.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const SDL_Rect area = designAreaPixels(viewport_);
    SDL_RenderSetClipRect(renderer_, &area);
}

void SdlRenderer::endFrame() {
    flush();
    if (copies_) copies_->endFrame();
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (present_) SDL_RenderPresent(renderer_);
}

bool SdlRenderer::saveOutputPng(const std::string& path) const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
        logError("screenshot '{}': the renderer has no output size: {}", path, SDL_GetError());
        return false;
    }
    // No alpha: a window shows every pixel opaque, whatever its alpha channel holds.
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (!shot) {
        logError("screenshot '{}': no {}x{} surface: {}", path, w, h, SDL_GetError());
        return false;
    }
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels,
                                   shot->pitch) == 0;
    if (!ok)
        logError("screenshot '{}': the window's pixels cannot be read: {}", path, SDL_GetError());
    std::string error;
    if (ok && !writePngFile(shot, path, &error)) {
        logError("{}", error);
        ok = false;
    }
    SDL_FreeSurface(shot);
    return ok;
}

SDL_Rect designAreaPixels(const Viewport& v) {
    const float top = v.pixelHeight - v.offsetY - v.designHeight * v.scale;
    const int x0 = int(std::lround(v.offsetX));
    const int y0 = int(std::lround(top));
    const int x1 = int(std::lround(v.offsetX + v.designWidth * v.scale));
    const int y1 = int(std::lround(v.pixelHeight - v.offsetY));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void SdlRenderer::flush() {
    if (vertices_.empty()) return;
    // Copies set a texture's colour and alpha mod; geometry carries its tint per vertex.
    if (batchTexture_) {
        SDL_SetTextureColorMod(batchTexture_, 255, 255, 255);
        SDL_SetTextureAlphaMod(batchTexture_, 255);
    }
    SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), int(vertices_.size()),
                       indices_.data(), int(indices_.size()));
    vertices_.clear();
    indices_.clear();
}

void SdlRenderer::drawQuad(const QuadDraw& q) {
    SDL_Texture* tex = nullptr;
    float texW = 1, texH = 1;
    Rect src = q.source;
    if (q.texture) {
        tex = q.texture->handleFor(renderer_);
        if (!tex) return;  // a size-only texture draws nothing
        texW = float(q.texture->width());
        texH = float(q.texture->height());
        // Keep the source inside the picture whatever a sheet or font claims.
        const float regionW = q.rotated ? src.size.height : src.size.width;
        const float regionH = q.rotated ? src.size.width : src.size.height;
        const float x0 = std::clamp(src.origin.x, 0.0f, texW);
        const float y0 = std::clamp(src.origin.y, 0.0f, texH);
        const float x1 = std::clamp(src.origin.x + regionW, 0.0f, texW);
        const float y1 = std::clamp(src.origin.y + regionH, 0.0f, texH);
        if (x1 <= x0 || y1 <= y0) return;
        src = q.rotated ? Rect{x0, y0, y1 - y0, x1 - x0} : Rect{x0, y0, x1 - x0, y1 - y0};
    }
    ++quads_;

    // Content space -> design points -> pixels (y down).
    const Viewport& v = viewport_;
    const AffineTransform& m = q.transform;
    const float s = v.scale;
    const float a = s * m.a, b = -s * m.b, c = s * m.c, d = -s * m.d;
    const float tx = v.offsetX + s * m.tx, ty = v.pixelHeight - v.offsetY - s * m.ty;
    auto map = [&](float x, float y) { return SDL_FPoint{a * x + c * y + tx, b * x + d * y + ty}; };
    const float dx = q.dest.origin.x, dy = q.dest.origin.y;
    const float w = q.dest.size.width, h = q.dest.size.height;

    if (tex && copies_ && !q.rotated && b == 0 && c == 0 && a != 0 && d != 0) {
        // Unturned (perhaps mirrored): picture x along screen x, picture y down screen y.
        const SDL_FPoint p0 = map(dx, dy + h), p1 = map(dx + w, dy);
        const SDL_FRect dst{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x),
                            std::fabs(p1.y - p0.y)};
        const bool flipH = (a < 0) != q.flipX, flipV = (d > 0) != q.flipY;
        // Frame rectangles are in the picture's units; a finer drawing has more pixels.
        const float px = float(q.texture->pixelWidth()) / texW;
        const float py = float(q.texture->pixelHeight()) / texH;
        const SDL_Rect srcRect{
            int(std::lround(src.origin.x * px)), int(std::lround(src.origin.y * py)),
            int(std::lround(src.size.width * px)), int(std::lround(src.size.height * py))};
        const auto flip = static_cast<SDL_RendererFlip>((flipH ? SDL_FLIP_HORIZONTAL : 0) |
                                                        (flipV ? SDL_FLIP_VERTICAL : 0));
        if (copyUnturned(q, tex, srcRect, dst, flip)) return;
    }

    if (!tex && copies_ && b == 0 && c == 0 && a != 0 && d != 0) {
        const SDL_FPoint p0 = map(dx, dy + h), p1 = map(dx + w, dy);
        if (fillUnturned(q.color, {std::min(p0.x, p1.x), std::min(p0.y, p1.y),
                                   std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y)}))
            return;
    }

    // SDL's software renderer draws an axis-aligned geometry quad as a plain copy and loses
    // a turned frame's orientation on the way, so turned frames go through copies there.
    const bool copy = tex && (mode_ == QuadMode::CopyEx || (q.rotated && software_));
    if (copy) {
        // Picture axes on screen: x along the content's x, y down along the content's -y.
        const float exx = a * w, exy = b * w;
        const float eyx = -c * h, eyy = -d * h;
        const float lx = std::sqrt(exx * exx + exy * exy), ly = std::sqrt(eyx * eyx + eyy * eyy);
        if (lx > 0 && ly > 0 && std::fabs(exx * eyx + exy * eyy) <= 1e-3f * lx * ly) {
            flush();
            bool flipH = q.flipX, flipV = q.flipY;
            float axx = exx, axy = exy;
            if (exx * eyy - exy * eyx < 0) {  // mirrored: a horizontal flip, then a turn
                flipH = !flipH;
                axx = -axx;
                axy = -axy;
            }
            double angle =
                static_cast<double>(std::atan2(axy, axx)) * 180.0 / 3.14159265358979323846;
            const SDL_FPoint centre = map(dx + w / 2, dy + h / 2);
            SDL_FRect dst{centre.x - lx / 2, centre.y - ly / 2, lx, ly};
            // Frame rectangles are in the picture's units; a finer drawing has more pixels.
            const float px = float(q.texture->pixelWidth()) / texW;
            const float py = float(q.texture->pixelHeight()) / texH;
            // Texture coordinates are never negative: round to the nearest pixel.
            SDL_Rect srcRect{
                int(std::lround(src.origin.x * px)), int(std::lround(src.origin.y * py)),
                int(std::lround(src.size.width * px)), int(std::lround(src.size.height * py))};
            int flip = (flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0);
            if (q.rotated) {
                // The stored region is the picture turned clockwise: draw it turned back, with
                // the picture's flips swapped to the region's axes.
                srcRect.w = int(std::lround(src.size.height * px));
                srcRect.h = int(std::lround(src.size.width * py));
                dst = {centre.x - ly / 2, centre.y - lx / 2, ly, lx};
                angle -= 90;
                flip = (flipH ? SDL_FLIP_VERTICAL : 0) | (flipV ? SDL_FLIP_HORIZONTAL : 0);
            }
            SDL_SetTextureColorMod(tex, q.color.r, q.color.g, q.color.b);
            SDL_SetTextureAlphaMod(tex, q.color.a);
            SDL_RenderCopyExF(renderer_, tex, &srcRect, &dst, angle, nullptr,
                              static_cast<SDL_RendererFlip>(flip));
            return;
        }
    }

    if (tex != batchTexture_) {
        flush();
        batchTexture_ = tex;
    }
    // Texture coordinates of the picture's corners: bottom-left, bottom-right, top-left,
    // top-right.
    SDL_FPoint uv[4];
    if (!q.rotated) {
        const float u0 = src.origin.x / texW, u1 = (src.origin.x + src.size.width) / texW;
        const float v0 = src.origin.y / texH, v1 = (src.origin.y + src.size.height) / texH;
        uv[0] = {u0, v1};
        uv[1] = {u1, v1};
        uv[2] = {u0, v0};
        uv[3] = {u1, v0};
    } else {
        // Packed turned 90° clockwise: the picture's width runs down the texture.
        const float l = src.origin.x / texW, r = (src.origin.x + src.size.height) / texW;
        const float t = src.origin.y / texH, bt = (src.origin.y + src.size.width) / texH;
        uv[0] = {l, t};
        uv[1] = {l, bt};
        uv[2] = {r, t};
        uv[3] = {r, bt};
    }
    if (q.flipX) {
        std::swap(uv[0], uv[1]);
        std::swap(uv[2], uv[3]);
    }
    if (q.flipY) {
        std::swap(uv[0], uv[2]);
        std::swap(uv[1], uv[3]);
    }
    const SDL_Color col{q.color.r, q.color.g, q.color.b, q.color.a};
    const int base = int(vertices_.size());
    vertices_.push_back({map(dx, dy), col, uv[0]});
    vertices_.push_back({map(dx + w, dy), col, uv[1]});
    vertices_.push_back({map(dx, dy + h), col, uv[2]});
    vertices_.push_back({map(dx + w, dy + h), col, uv[3]});
    const int idx[6] = {base, base + 1, base + 2, base + 1, base + 3, base + 2};
    indices_.insert(indices_.end(), idx, idx + 6);
}

bool SdlRenderer::shownPart(const SDL_Rect& to, SDL_Rect* shown) const {
    if (to.w <= 0 || to.h <= 0) return false;
    SDL_Rect clip{};
    if (SDL_RenderIsClipEnabled(renderer_))
        SDL_RenderGetClipRect(renderer_, &clip);
    else
        SDL_GetRendererOutputSize(renderer_, &clip.w, &clip.h);
    return SDL_IntersectRect(&to, &clip, shown);
}

bool SdlRenderer::copyUnturned(const QuadDraw& q, SDL_Texture* tex, const SDL_Rect& src,
                               SDL_FRect dst, SDL_RendererFlip flip) {
    // Whole pixels as SDL's software copies take them, then only what the frame shows.
    const SDL_Rect to{int(dst.x), int(dst.y), int(dst.w), int(dst.h)};
    SDL_Rect shown{};
    if (src.w <= 0 || src.h <= 0 || !shownPart(to, &shown)) return true;  // nothing to see
    SDL_Texture* picture = tex;
    SDL_Rect part = src;
    if (to.w != src.w || to.h != src.h || flip != SDL_FLIP_NONE) {
        // A picture only partly uploaded is drawn scaled as it is until it is all there.
        picture = q.texture->isUploadedTo(renderer_)
                      ? copies_->find({q.texture->serial(), tex, src, to.w, to.h, flip})
                      : nullptr;
        if (!picture) return false;
        part = {0, 0, to.w, to.h};
    }
    // The shown part of the destination, and the same part of the (scaled) picture.
    const SDL_Rect from{part.x + shown.x - to.x, part.y + shown.y - to.y, shown.w, shown.h};
    flush();
    SDL_SetTextureColorMod(picture, q.color.r, q.color.g, q.color.b);
    SDL_SetTextureAlphaMod(picture, q.color.a);
    SDL_RenderCopy(renderer_, picture, &from, &shown);
    return true;
}

bool SdlRenderer::fillUnturned(Color4B color, SDL_FRect dst) {
    // Whole pixels as SDL's software renderer takes a flat rectangle's.
    const SDL_Rect to{int(dst.x), int(dst.y), int(dst.w), int(dst.h)};
    SDL_Rect shown{};
    if (!shownPart(to, &shown)) return true;  // nothing to see
    if (color.a == 255) {                     // covers what is under it: a plain fill
        flush();
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, 255);
        SDL_RenderFillRect(renderer_, &shown);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return true;
    }
    SDL_Texture* plane =
        copies_->find({.width = to.w,
                       .height = to.h,
                       .colour = Uint32{color.r} << 16 | Uint32{color.g} << 8 | Uint32{color.b}});
    if (!plane) return false;
    const SDL_Rect from{shown.x - to.x, shown.y - to.y, shown.w, shown.h};
    flush();
    SDL_SetTextureAlphaMod(plane, color.a);
    SDL_RenderCopy(renderer_, plane, &from, &shown);
    return true;
}

bool SdlRenderer::uploadAhead(const Texture& texture, int maxRows) {
    if (window_) texture.dropPixelsOnceUploaded(renderer_);
    const bool wasThere = texture.isUploadedTo(renderer_);
    if (!texture.uploadRows(renderer_, maxRows)) return false;
    if (!wasThere) warmUp(texture.handleFor(renderer_));
    return true;
}

void SdlRenderer::reserveTexture(int pixelWidth, int pixelHeight) {
    if (window_) Texture::reserveHandle(renderer_, pixelWidth, pixelHeight);
}

void SdlRenderer::warmUp(SDL_Texture* texture) {
    // A driver does much of its work for a texture, or a kind of draw, at its first use (a
    // software GL compiles its shaders then): one dot of each here, ahead of the screen's first
    // frame, which clears it away.
    if (!warmedFlat_) {
        warmUpDrawStates();
        warmedFlat_ = true;
    }
    const SDL_Color white{255, 255, 255, 255};
    const SDL_Vertex dot[3] = {
        {{0, 0}, white, {0, 0}}, {{1, 0}, white, {1, 0}}, {{0, 1}, white, {0, 1}}};
    if (texture) SDL_RenderGeometry(renderer_, texture, dot, 3, nullptr, 0);
    SDL_RenderFlush(renderer_);
}

void SdlRenderer::warmUpDrawStates() {
    // Every kind of draw the frames make, once each, for a software GL that compiles code for
    // each at its first use: flat and textured, see-through, as a large rectangle (whole tiles
    // take other paths than edges), turned, and as a small piece; textures whose sides are and
    // are not powers of two, in every pairing (their samplers differ). A flat draw right after
    // a textured one is a state of its own (the textured draw's vertex arrays are still set up:
    // llvmpipe compiles another vertex stage for it), so each textured round ends with a flat
    // one. Drawn with the frames' blending, before the first frame, which clears it.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const SDL_Color tint{200, 120, 60, 128};
    const SDL_FRect large{0, 0, 160, 160};
    auto draw = [&](SDL_Texture* t) {
        const SDL_Vertex v[4] = {{{0, 0}, tint, {0, 0}},
                                 {{large.w, 0}, tint, {1, 0}},
                                 {{0, large.h}, tint, {0, 1}},
                                 {{large.w, large.h}, tint, {1, 1}}};
        const int idx[6] = {0, 1, 2, 1, 3, 2};
        SDL_RenderGeometry(renderer_, t, v, 4, idx, 6);
        const SDL_Vertex turned[3] = {
            {{10, 0}, tint, {0, 0}}, {{170, 30}, tint, {1, 0}}, {{0, 150}, tint, {0, 1}}};
        SDL_RenderGeometry(renderer_, t, turned, 3, nullptr, 0);
        const SDL_Vertex piece[3] = {
            {{0, 0}, tint, {0, 0}}, {{1, 0}, tint, {1, 0}}, {{0, 1}, tint, {0, 1}}};
        SDL_RenderGeometry(renderer_, t, piece, 3, nullptr, 0);
        SDL_RenderFlush(renderer_);
    };
    draw(nullptr);
    for (const int w : {2, 3})
        for (const int h : {2, 3}) {
            SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                               SDL_TEXTUREACCESS_STATIC, w, h);
            if (!t) continue;
            const Uint32 pixels[9] = {0xffffffffu, 0x80ffffffu, 0xff000000u,
                                      0x00000000u, 0xffffffffu, 0x80ffffffu,
                                      0xff000000u, 0x00000000u, 0xffffffffu};
            SDL_UpdateTexture(t, nullptr, pixels, w * 4);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            draw(t);
            draw(nullptr);
            SDL_DestroyTexture(t);
        }
}

}  // namespace vmq
