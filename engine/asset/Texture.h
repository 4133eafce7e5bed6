#pragma once
// A decoded picture. It always knows its size (headless too); its pixels are uploaded to an
// SDL renderer the first time that renderer draws it, or ahead of that in bands of rows
// (uploadRows) so a big picture can be spread over several frames. A picture made from its
// file's header alone (createFromHeader) decodes its pixels the first time they are wanted.
// Main thread only.
//
//   RefPtr<Texture> t = Director::instance().textureCache().addImage("ring.png");
//   t->width();   // pixels

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace vmq {

class Texture : public Ref {
  public:
    /// Loads a picture file (PNG and what SDL2_image reads). Null, with one log line naming
    /// the file, when it cannot be read or decoded.
    [[nodiscard]] static RefPtr<Texture> createFromFile(const std::string& fullPath);
    /// Takes ownership of `surface` (any format; converted to 32-bit ARGB).
    [[nodiscard]] static RefPtr<Texture> createFromSurface(SDL_Surface* surface,
                                                           const std::string& name);
    /// Takes ownership of ARGB8888 pixels decoded from the file `fullPath` (see ImageFile.h);
    /// the file may be read again when dropped pixels are needed. `shownSize` (when not 0 × 0)
    /// is the size the picture stands for: a finer drawing of a picture of that size, whose
    /// pixels cover the same area (sprites, sheets and fonts measure it in those units).
    [[nodiscard]] static RefPtr<Texture> createFromDecoded(SDL_Surface* surface,
                                                           const std::string& fullPath,
                                                           Size shownSize = {});
    /// A picture of `fullPath` whose size is known (from its header) and whose pixels are decoded
    /// from the file the first time anything wants them: a run that never draws it never pays
    /// for the decode.
    [[nodiscard]] static RefPtr<Texture> createFromHeader(const std::string& fullPath, int width,
                                                          int height);
    /// A texture that only knows its size (tests, benchmarks without pixels).
    [[nodiscard]] static RefPtr<Texture> createBlank(int width, int height,
                                                     const std::string& name);

    /// The picture's size in its units (what frame rectangles and content sizes measure); the
    /// pixel size unless it is a finer drawing (createFromDecoded's `shownSize`).
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] Size size() const { return {float(width_), float(height_)}; }
    /// Pixels across and down: the device texture's size.
    [[nodiscard]] int pixelWidth() const { return pixelWidth_; }
    [[nodiscard]] int pixelHeight() const { return pixelHeight_; }
    /// A number no other texture of this run has had (caches key on it: an address of a
    /// texture gone may be reused by another).
    [[nodiscard]] uint64_t serial() const { return serial_; }
    /// The name it was loaded under (full path for files).
    [[nodiscard]] const std::string& name() const { return name_; }
    /// The decoded pixels, decoded now for a picture made from its header (null for blank
    /// textures, for an undecodable file, which logged, and for file pictures whose pixels were
    /// dropped once uploaded: see dropPixelsOnceUploaded).
    [[nodiscard]] SDL_Surface* surface() const;
    /// Whether the pixels are decoded (false until a header-only picture is first wanted).
    [[nodiscard]] bool hasPixels() const { return surface_ != nullptr; }

    /// Frees the decoded pixels once `renderer` holds them all (the device keeps its copy).
    /// Another renderer wanting them later (a screenshot's) decodes the file again.
    void dropPixelsOnceUploaded(SDL_Renderer* renderer) const { dropAfter_ = renderer; }
    /// Uploads up to `maxRows` more rows to `renderer`; true once the whole picture is there
    /// (at once for blank textures or a failed upload, which logged).
    bool uploadRows(SDL_Renderer* renderer, int maxRows) const;
    /// Whether `renderer` holds every row.
    [[nodiscard]] bool isUploadedTo(SDL_Renderer* renderer) const;

    /// The device texture for `renderer`, created on first use (null for blank textures).
    [[nodiscard]] SDL_Texture* handleFor(SDL_Renderer* renderer) const;
    /// Destroys every device texture made for `renderer` (call before destroying it), spares
    /// included.
    static void releaseHandlesOf(SDL_Renderer* renderer);
    /// Makes an empty device texture of `width` × `height` pixels on `renderer` now, kept as a
    /// spare that the first picture of that size uploaded to it takes instead of making its
    /// own. For very large pictures: a driver may spend longer making one than a frame has,
    /// and this moves that cost to a time of the caller's choosing (before the first frame).
    static void reserveHandle(SDL_Renderer* renderer, int width, int height);

  private:
    Texture() = default;
    ~Texture() override;

    struct Handle {
        SDL_Renderer* renderer;
        SDL_Texture* texture;
        int rowsDone;
    };
    Handle* handleOf(SDL_Renderer* renderer) const;
    static uint64_t nextSerial() {
        // Pictures may be made on the decode workers.
        static std::atomic<uint64_t> last{0};
        return ++last;
    }
    bool ensurePixels() const;
    void dropPixelsIfDone(SDL_Renderer* renderer) const;

    mutable SDL_Surface* surface_ = nullptr;
    bool fromFile_ = false;
    /// Made from the header: the pixels have not been decoded yet.
    mutable bool pixelsPending_ = false;
    mutable SDL_Renderer* dropAfter_ = nullptr;
    int width_ = 0, height_ = 0;
    int pixelWidth_ = 0, pixelHeight_ = 0;
    uint64_t serial_ = nextSerial();
    std::string name_;
    mutable std::vector<Handle> handles_;
};

}  // namespace vmq
