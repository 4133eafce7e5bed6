#include "engine/asset/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <unordered_set>

#include "engine/base/Log.h"

namespace vmq {
namespace {
// Every live texture, so a renderer going away can take its device textures with it.
std::unordered_set<const Texture*>& liveTextures() {
    static auto* set = new std::unordered_set<const Texture*>();
    return *set;
}
}  // namespace

RefPtr<Texture> Texture::createFromFile(const std::string& fullPath) {
    SDL_Surface* s = IMG_Load(fullPath.c_str());
    if (!s) {
        logWarning("picture '{}' cannot be decoded: {}", fullPath, IMG_GetError());
        return nullptr;
    }
    return createFromSurface(s, fullPath);
}

RefPtr<Texture> Texture::createFromSurface(SDL_Surface* surface, const std::string& name) {
    if (!surface) return nullptr;
    SDL_Surface* rgba = surface;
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
    t->width_ = rgba->w;
    t->height_ = rgba->h;
    t->name_ = name;
    liveTextures().insert(t.get());
    return t;
}

RefPtr<Texture> Texture::createBlank(int width, int height, const std::string& name) {
    RefPtr<Texture> t(new Texture());
    t->width_ = std::max(0, width);
    t->height_ = std::max(0, height);
    t->name_ = name;
    liveTextures().insert(t.get());
    return t;
}

Texture::~Texture() {
    liveTextures().erase(this);
    for (const Handle& h : handles_) SDL_DestroyTexture(h.texture);
    if (surface_) SDL_FreeSurface(surface_);
}

SDL_Texture* Texture::handleFor(SDL_Renderer* renderer) const {
    for (const Handle& h : handles_)
        if (h.renderer == renderer) return h.texture;
    if (!surface_ || !renderer) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface_);
    if (!t) {
        logWarning("picture '{}' cannot be uploaded: {}", name_, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    handles_.push_back({renderer, t});
    return t;
}

void Texture::releaseHandlesOf(SDL_Renderer* renderer) {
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
