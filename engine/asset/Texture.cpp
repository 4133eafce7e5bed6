/*
 * Holds a picture's decoded pixels and a device texture for each SDL renderer it was uploaded to.
 * The factories set the size and the source of the pixels and enter the picture in a set of live
 * textures. uploadRows() then gets the pixels through ensurePixels(), takes a spare or new device
 * texture and copies bands until rowsDone reaches the pixel height; handleFor() finishes whatever
 * is left at draw time. Device textures have to be given up through releaseHandlesOf() before
 * their renderer is destroyed.
 */
#include "engine/asset/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <unordered_set>

#include "engine/asset/ImageFile.h"
#include "engine/base/Log.h"

namespace vmq {
namespace {
// Every live texture, so a renderer going away can take its device textures with it.
struct SpareHandle {
    SDL_Renderer* renderer;
    SDL_Texture* texture;
    int width, height;
};

std::vector<SpareHandle>& spareHandles() {
    static std::vector<SpareHandle> spares;
    return spares;
}

SDL_Texture* createDeviceTexture(SDL_Renderer* renderer, int width, int height) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                       width, height);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

/// A spare of that size when one was reserved, else a new one.
SDL_Texture* makeDeviceTexture(SDL_Renderer* renderer, int width, int height) {
    // Only an exact match of renderer and size will do, since rows are later written for the full
    // pixel size. Erasing the entry passes ownership to the caller, so releaseHandlesOf() cannot
    // destroy the texture a second time as a spare.
    auto& spares = spareHandles();
    for (auto it = spares.begin(); it != spares.end(); ++it) {
        if (it->renderer == renderer && it->width == width && it->height == height) {
            SDL_Texture* t = it->texture;
            spares.erase(it);
            return t;
        }
    }
    return createDeviceTexture(renderer, width, height);
}

// Allocated once and not destroyed at exit, so a texture that outlives other statics can still
// take itself out of the set.
std::unordered_set<const Texture*>& liveTextures() {
    static auto* set = new std::unordered_set<const Texture*>();
    return *set;
}
}  // namespace

RefPtr<Texture> Texture::createFromFile(const std::string& fullPath) {
    DecodedImage d = decodeImageFile(fullPath);
    if (!d.surface) {
        logWarning("{}", d.error);
        return nullptr;
    }
    return createFromDecoded(d.surface, fullPath);
}

RefPtr<Texture> Texture::createFromDecoded(SDL_Surface* surface, const std::string& fullPath,
                                           Size shownSize) {
    RefPtr<Texture> t = createFromSurface(surface, fullPath);
    if (!t) return nullptr;
    t->fromFile_ = true;
    // Only the shown size changes; the pixel size stays that of the surface. A 2048 x 1024 surface
    // shown as 1024 x 512 has width() 1024 and pixelWidth() 2048. A shown size below 1 either way
    // leaves both equal.
    if (shownSize.width >= 1 && shownSize.height >= 1) {
        t->width_ = int(shownSize.width);
        t->height_ = int(shownSize.height);
    }
    return t;
}

RefPtr<Texture> Texture::createFromSurface(SDL_Surface* surface, const std::string& name) {
    if (!surface) return nullptr;
    SDL_Surface* rgba = surface;
    // The surface is owned from here on: it is either kept as it is or freed right after the
    // conversion, also when that failed, so the caller must not touch it again.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        if (!rgba) {
            logWarning("picture '{}' cannot be converted: {}", name, SDL_GetError());
            return nullptr;
        }
    }
    RefPtr<Texture> t(new Texture());
    t->surface_ = rgba;
    t->width_ = t->pixelWidth_ = rgba->w;
    t->height_ = t->pixelHeight_ = rgba->h;
    t->name_ = name;
    liveTextures().insert(t.get());
    return t;
}

// Starts as a blank picture; fromFile_ is what lets ensurePixels() decode the file named by name_
// later.
RefPtr<Texture> Texture::createFromHeader(const std::string& fullPath, int width, int height) {
    RefPtr<Texture> t = createBlank(width, height, fullPath);
    t->fromFile_ = true;
    t->pixelsPending_ = true;
    return t;
}

// With neither a surface nor a file behind it, such a texture gets null from handleFor(). Negative
// sizes become 0.
RefPtr<Texture> Texture::createBlank(int width, int height, const std::string& name) {
    RefPtr<Texture> t(new Texture());
    t->width_ = t->pixelWidth_ = std::max(0, width);
    t->height_ = t->pixelHeight_ = std::max(0, height);
    t->name_ = name;
    liveTextures().insert(t.get());
    return t;
}

Texture::~Texture() {
    liveTextures().erase(this);
    for (const Handle& h : handles_) SDL_DestroyTexture(h.texture);
    if (surface_) SDL_FreeSurface(surface_);
}

// The pointer goes into handles_, so adding or erasing a handle makes it invalid.
Texture::Handle* Texture::handleOf(SDL_Renderer* renderer) const {
    for (Handle& h : handles_)
        if (h.renderer == renderer) return &h;
    return nullptr;
}

// Decodes only while the header's pixels are pending. Pixels dropped after an upload are not read
// back here, only by the next upload that needs them.
SDL_Surface* Texture::surface() const {
    if (pixelsPending_) (void)ensurePixels();
    return surface_;
}

// Returns true when surface_ is ready to read. Only file pictures can get their pixels back; the
// others have what they were made with or nothing.
bool Texture::ensurePixels() const {
    if (surface_) return true;
    if (!fromFile_) return false;
    // First use of a header-only picture, or pixels dropped after an upload: read the file.
    pixelsPending_ = false;
    DecodedImage d = decodeImageFile(name_);
    if (!d.surface) {
        logWarning("{}", d.error);
        return false;
    }
    if (d.surface->w != pixelWidth_ || d.surface->h != pixelHeight_) {
        // The file changed since its size was read: its rows would not fit the texture made
        // for that size (and uploads read).
        logWarning("picture '{}' is {} x {} pixels, its header said {} x {}: not drawn", name_,
                   d.surface->w, d.surface->h, pixelWidth_, pixelHeight_);
        SDL_FreeSurface(d.surface);
        return false;
    }
    surface_ = d.surface;
    return true;
}

void Texture::dropPixelsIfDone(SDL_Renderer* renderer) const {
    // Pixels go only if the file can supply them again and this is the renderer named by
    // dropPixelsOnceUploaded(). Until one is named dropAfter_ is null, which matches no renderer
    // that reaches this check, so the pixels stay.
    if (!fromFile_ || !surface_ || renderer != dropAfter_) return;
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

// True means there is nothing more to do, not that the picture arrived: blank and failed pictures
// return it too, so that a caller working through a list moves on.
bool Texture::uploadRows(SDL_Renderer* renderer, int maxRows) const {
    if (!renderer) return true;
    Handle* h = handleOf(renderer);
    if (h && h->rowsDone >= pixelHeight_) {
        dropPixelsIfDone(renderer);
        return true;
    }
    if (!ensurePixels()) return true;
    if (!h) {
        SDL_Texture* t = makeDeviceTexture(renderer, pixelWidth_, pixelHeight_);
        if (!t) {
            logWarning("picture '{}' cannot be uploaded: {}", name_, SDL_GetError());
            return true;
        }
        // Stored with 0 rows done before anything is copied, so the next call finds the handle and
        // goes on with the following band.
        handles_.push_back({renderer, t, 0});
        h = &handles_.back();
    }
    // At least one row is sent, so repeated calls come to an end, and the last band is cut to fit:
    // 150 rows in bands of 64 go up as 64, 64 and 22.
    const int rows = std::min(std::max(1, maxRows), pixelHeight_ - h->rowsDone);
    const SDL_Rect band{0, h->rowsDone, pixelWidth_, rows};
    // Rows are pitch bytes apart, which may be more than the width needs. The offset is widened
    // before multiplying so that a large picture does not overflow int.
    const auto* pixels = static_cast<const unsigned char*>(surface_->pixels) +
                         std::ptrdiff_t(h->rowsDone) * surface_->pitch;
    if (SDL_UpdateTexture(h->texture, &band, pixels, surface_->pitch) != 0) {
        logWarning("picture '{}' cannot be uploaded: {}", name_, SDL_GetError());
        h->rowsDone = pixelHeight_;  // drawn with what arrived rather than retried every frame
    } else {
        h->rowsDone += rows;
    }
    if (h->rowsDone >= pixelHeight_) {
        dropPixelsIfDone(renderer);
        return true;
    }
    return false;
}

bool Texture::isUploadedTo(SDL_Renderer* renderer) const {
    const Handle* h = handleOf(renderer);
    return h && h->rowsDone >= pixelHeight_;
}

SDL_Texture* Texture::handleFor(SDL_Renderer* renderer) const {
    if (!renderer) return nullptr;
    if (const Handle* h = handleOf(renderer); h && h->rowsDone >= pixelHeight_) return h->texture;
    if (!surface_ && !fromFile_) return nullptr;
    uploadRows(renderer, pixelHeight_);  // whatever is left, now: it is drawn this frame
    // Looked up again because uploadRows() may have added the handle. It is still missing when the
    // pixels or the device texture could not be made.
    const Handle* h = handleOf(renderer);
    return h ? h->texture : nullptr;
}

void Texture::reserveHandle(SDL_Renderer* renderer, int width, int height) {
    if (!renderer || width <= 0 || height <= 0) return;
    SDL_Texture* t = createDeviceTexture(renderer, width, height);
    if (!t) {
        // Not fatal: the picture makes its own texture when it is uploaded.
        logWarning("no spare texture of {} x {} pixels: {}", width, height, SDL_GetError());
        return;
    }
    // The spare list owns the texture until a picture of the same size takes it or
    // releaseHandlesOf() destroys it.
    spareHandles().push_back({renderer, t, width, height});
}

void Texture::releaseHandlesOf(SDL_Renderer* renderer) {
    auto& spares = spareHandles();
    for (auto it = spares.begin(); it != spares.end();) {
        if (it->renderer == renderer) {
            SDL_DestroyTexture(it->texture);
            it = spares.erase(it);
        } else {
            ++it;
        }
    }
    // Erasing the handle also forgets its rowsDone, so a picture drawn on a later renderer uploads
    // from row 0, decoding its file again if the pixels were dropped.
    for (const Texture* t : liveTextures()) {
        auto& hs = t->handles_;
        for (auto it = hs.begin(); it != hs.end();) {
            if (it->renderer == renderer) {
                SDL_DestroyTexture(it->texture);
                it = hs.erase(it);
            } else {
                ++it;
            }
        }
    }
}

}  // namespace vmq
