#pragma once
// ScaledCopies: pictures scaled once to the size they are drawn at, for SDL's software
// renderer. Its scaled copies go through a temporary surface the size of what they cover on
// every draw (for a level's background, tens of megabytes allocated, cleared and freed each
// frame); a picture drawn at the same size frame after frame is scaled into a texture of that
// size once and then drawn pixel for pixel, which copies straight into the frame.
//
//   SDL_Texture* copy = copies.find({picture->serial(), handle, src, w, h, flip});
//   if (copy) SDL_RenderCopy(renderer, copy, &part, &dst); else ...draw it scaled...
//   copies.endFrame();
//
// A flat colour is kept the same way, as a plane of that colour and size without an alpha
// channel (key with a null handle): drawn with an alpha mod it blends at a constant alpha,
// which SDL does five times faster than it fills a translucent shape.
//
//   SDL_Texture* plane = copies.find({.width = w, .height = h, .colour = 0x000000});
//
// A copy is made the second frame in a row the same picture, part, size and flip (or colour
// and size) is asked for (a size that changes every frame, a bouncing button, never makes one)
// and dropped when it goes unused for a second of frames. Main thread; the renderer must
// outlive this.

#include <cstdint>
#include <unordered_map>

#include <SDL.h>

namespace vmq {

class ScaledCopies {
  public:
    struct Key {
        uint64_t picture = 0;  ///< Texture::serial()
        SDL_Texture* handle = nullptr;
        SDL_Rect source{};  ///< the part of the picture, in its pixels
        int width = 0, height = 0;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        uint32_t colour = 0;  ///< a flat plane's 0xRRGGBB (handle null)
        bool operator==(const Key& o) const;
    };

    explicit ScaledCopies(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~ScaledCopies();
    ScaledCopies(const ScaledCopies&) = delete;
    ScaledCopies& operator=(const ScaledCopies&) = delete;

    /// The copy for `key`, width × height pixels, blended as the picture is (a plane: blended,
    /// opaque until given an alpha mod); null while there is none (draw it as before).
    [[nodiscard]] SDL_Texture* find(const Key& key);
    /// Ends a frame: copies unused for a while are freed.
    void endFrame();
    /// Frees every copy.
    void clear();
    /// Bytes of pixels held now.
    [[nodiscard]] size_t bytes() const { return bytes_; }

  private:
    struct Hash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        SDL_Texture* copy = nullptr;
        uint64_t lastFrame = 0;
        int framesInARow = 0;
        bool failed = false;
    };
    [[nodiscard]] SDL_Texture* make(const Key& key) const;
    [[nodiscard]] SDL_Texture* makePlane(const Key& key) const;

    SDL_Renderer* renderer_;
    std::unordered_map<Key, Entry, Hash> entries_;
    uint64_t frame_ = 1;
    size_t bytes_ = 0;
};

}  // namespace vmq
