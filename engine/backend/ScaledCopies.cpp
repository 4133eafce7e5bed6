/*
 * Counts, per key, how many frames in a row a picture or flat colour has been asked for, and
 * renders it into a target texture once the count reaches two. The frame number ties this
 * together: find compares against it, and endFrame sweeps stale entries and then advances it, so
 * without one endFrame per frame no copy would be made. The textures stay owned here, and a
 * pointer from find must not be kept past endFrame or clear.
 */
#include "engine/backend/ScaledCopies.h"

#include <functional>

#include "engine/base/Log.h"

namespace vmq {
namespace {
// Frames a copy may go unused before it is freed (a second at 60 fps).
constexpr uint64_t kKeepFrames = 60;
// Beyond this many bytes of copies, pictures are drawn scaled as they come.
constexpr size_t kMaxBytes = size_t(192) << 20;
}  // namespace

bool ScaledCopies::Key::operator==(const Key& o) const {
    return picture == o.picture && handle == o.handle && source.x == o.source.x &&
           source.y == o.source.y && source.w == o.source.w && source.h == o.source.h &&
           width == o.width && height == o.height && flip == o.flip && colour == o.colour;
}

size_t ScaledCopies::Hash::operator()(const Key& k) const {
    // The handle is left out of the hash: keys differing only there share a bucket, and operator==
    // still tells them apart.
    size_t h = std::hash<uint64_t>()(k.picture);
    for (const int v : {k.source.x, k.source.y, k.source.w, k.source.h, k.width, k.height,
                        int(k.flip), int(k.colour)})
        h = h * 1000003u ^ std::hash<int>()(v);
    return h;
}

ScaledCopies::~ScaledCopies() {
    clear();
}

SDL_Texture* ScaledCopies::find(const Key& key) {
    // This creates an entry even when no copy results, because the count has to be remembered.
    // Frames start at 1, so a new entry's lastFrame of 0 never looks like a request made this
    // frame.
    Entry& e = entries_[key];
    if (e.copy) {
        e.lastFrame = frame_;
        return e.copy;
    }
    if (e.lastFrame == frame_) return nullptr;  // asked for twice in one frame: counted once
    // Requests in frames 7 and 8 count 1 then 2, so the copy is made in frame 8; requests in 7 and
    // 9 start again at 1.
    e.framesInARow = e.lastFrame + 1 == frame_ ? e.framesInARow + 1 : 1;
    e.lastFrame = frame_;
    const size_t size = size_t(key.width) * size_t(key.height) * 4;
    // Sizes are reckoned at 4 bytes a pixel: a 1920 × 1080 copy counts as 8,294,400 bytes, so 24
    // of them fit under the limit and a 25th is refused. A refusal for size is reconsidered on
    // later frames, while a failure lasts as long as the entry.
    if (e.failed || e.framesInARow < 2 || bytes_ + size > kMaxBytes) return nullptr;
    e.copy = make(key);
    if (!e.copy) {
        e.failed = true;
        return nullptr;
    }
    bytes_ += size;
    return e.copy;
}

SDL_Texture* ScaledCopies::make(const Key& key) const {
    if (!key.handle) return makePlane(key);
    Uint32 format = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    if (SDL_QueryTexture(key.handle, &format, nullptr, nullptr, nullptr) != 0 ||
        SDL_GetTextureBlendMode(key.handle, &blend) != 0)
        return nullptr;
    SDL_Texture* copy =
        SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, key.width, key.height);
    if (!copy) {
        logWarning("no {}x{} scaled copy of a picture: {}", key.width, key.height, SDL_GetError());
        return nullptr;
    }
    // The picture's pixels as they are, scaled (no blending, no tint): the copy is blended
    // and tinted when it is drawn, as the picture would have been.
    SDL_Texture* const target = SDL_GetRenderTarget(renderer_);
    // Tint, alpha and blend mode belong to the picture's own texture, which is also drawn
    // elsewhere, so they are saved here and put back below whether or not the copy worked.
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(key.handle, &r, &g, &b);
    SDL_GetTextureAlphaMod(key.handle, &a);
    SDL_SetTextureColorMod(key.handle, 255, 255, 255);
    SDL_SetTextureAlphaMod(key.handle, 255);
    SDL_SetTextureBlendMode(key.handle, SDL_BLENDMODE_NONE);
    bool ok = SDL_SetRenderTarget(renderer_, copy) == 0;
    const SDL_Rect whole{0, 0, key.width, key.height};
    ok = ok &&
         (key.flip == SDL_FLIP_NONE ? SDL_RenderCopy(renderer_, key.handle, &key.source, &whole)
                                    : SDL_RenderCopyEx(renderer_, key.handle, &key.source, &whole,
                                                       0, nullptr, key.flip)) == 0;
    // This runs on failure too, so the frame being drawn carries on in the target it had.
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetTextureBlendMode(key.handle, blend);
    SDL_SetTextureColorMod(key.handle, r, g, b);
    SDL_SetTextureAlphaMod(key.handle, a);
    if (!ok) {
        logWarning("a picture cannot be scaled into its copy: {}", SDL_GetError());
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    SDL_SetTextureBlendMode(copy, blend);
    return copy;
}

SDL_Texture* ScaledCopies::makePlane(const Key& key) const {
    SDL_Texture* plane = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888,
                                           SDL_TEXTUREACCESS_TARGET, key.width, key.height);
    if (!plane) {
        logWarning("no {}x{} plane of a flat colour: {}", key.width, key.height, SDL_GetError());
        return nullptr;
    }
    SDL_Texture* const target = SDL_GetRenderTarget(renderer_);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRenderDrawColor(renderer_, &r, &g, &b, &a);
    bool ok = SDL_SetRenderTarget(renderer_, plane) == 0;
    // The Uint8 casts keep the low byte of each shift: 0x336699 gives 0x33, 0x66 and 0x99.
    ok = ok && SDL_SetRenderDrawColor(renderer_, Uint8(key.colour >> 16), Uint8(key.colour >> 8),
                                      Uint8(key.colour), 255) == 0;
    ok = ok && SDL_RenderClear(renderer_) == 0;
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetRenderDrawColor(renderer_, r, g, b, a);
    if (!ok) {
        logWarning("a plane of a flat colour cannot be filled: {}", SDL_GetError());
        SDL_DestroyTexture(plane);
        return nullptr;
    }
    SDL_SetTextureBlendMode(plane, SDL_BLENDMODE_BLEND);
    return plane;
}

void ScaledCopies::endFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // An entry last used in frame 100 goes at the end of frame 161. Entries without a copy
        // expire as well, which also forgets a failure and lets the key be tried again.
        if (it->second.lastFrame + kKeepFrames < frame_) {
            if (it->second.copy) {
                // Must match the size find added, or the byte total drifts away from what is held.
                bytes_ -= size_t(it->first.width) * size_t(it->first.height) * 4;
                SDL_DestroyTexture(it->second.copy);
            }
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

// The frame number keeps running, so after this each key needs two consecutive frames of requests
// again.
void ScaledCopies::clear() {
    for (auto& [key, e] : entries_)
        if (e.copy) SDL_DestroyTexture(e.copy);
    entries_.clear();
    bytes_ = 0;
}

}  // namespace vmq
