#pragma once
// Decoded pictures by file, so a picture used by many sprites is decoded once. Reached through
// Director::instance().textureCache().
//
// The cache is keyed by the file a name resolves to (FileUtils), not by the name as asked:
// "res/bg/a.png" and "bg/a.png" reach one texture.
//
// Ahead of need: prefetch() hands files to worker threads (startDecodeWorkers); each frame the
// director calls uploadAhead(), which adopts finished decodes and uploads pictures to the
// device in bands of rows until the frame's upload budget is spent. addImage() of a file being
// decoded waits for that decode only; of a file still queued, decodes it at once.
//
// Pixels on demand (setPixelsOnDemand, for headless runs and tools): a PNG's texture is made
// from its header's size and decodes its pixels only when something draws or reads them.
//
// Thread safety: every member is for the main thread; only the decode queue's workers run
// elsewhere, and they touch nothing but the queue. Without workers (the default: headless runs,
// tests) prefetch() does nothing and every decode happens in
// addImage(), so runs stay bit-for-bit repeatable.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/asset/Texture.h"

namespace vmq {

class DecodeQueue;
class Renderer;

class TextureCache {
  public:
    TextureCache();
    ~TextureCache();

    /// The texture for image file `name` (found through FileUtils), loading it on first use.
    /// Null when missing or undecodable, with one log line naming the file.
    [[nodiscard]] RefPtr<Texture> addImage(const std::string& name);
    /// The cached texture for `name` (resolved like addImage), or null (never loads).
    [[nodiscard]] Texture* getTextureForKey(const std::string& name) const;
    void removeAllTextures();
    [[nodiscard]] size_t size() const { return textures_.size(); }

    /// The key `name` is cached under: its resolved file, or "" when no file is found.
    [[nodiscard]] static std::string keyFor(const std::string& name);

    // --- a finer set --------------------------------------------------------------------------
    /// Pictures drawn with more pixels for a large window: from now on a picture whose file lies
    /// under the folder `plain` is decoded from the same path under `fine` when that file
    /// exists. Its texture keeps the plain picture's size (read from the plain file's header),
    /// so sprites, sheets, fonts and layouts measure it as before; only the pixels are finer.
    /// Set it before the pictures load (pictures already cached stay as they are); empty
    /// folders turn it off.
    void useFinerSet(std::string plain, std::string fine);
    /// The file the picture cached under `key` is decoded from.
    [[nodiscard]] std::string sourceFor(const std::string& key) const;

    /// From now on, a PNG not yet cached is read only as far as its header's size; its pixels
    /// are decoded when first wanted (drawn, or read through Texture::surface()). A header the
    /// eager decode would refuse is refused here too; a file broken past its header logs when
    /// it is first drawn. Other formats, and caches with decode workers, decode as before.
    void setPixelsOnDemand(bool onDemand) { pixelsOnDemand_ = onDemand; }
    [[nodiscard]] bool pixelsOnDemand() const { return pixelsOnDemand_; }

    // --- ahead of need ----------------------------------------------------------------------
    /// Decodes with `workers` threads from now on (0: stop them; synchronous). A build without
    /// threads decodes ahead all the same, one picture a frame in uploadAhead().
    void startDecodeWorkers(int workers);
    [[nodiscard]] bool decodesAhead() const;
    /// Starts decoding the pictures `names` not cached yet (nothing without workers; names
    /// that resolve to no file are skipped silently — addImage reports them when used).
    void prefetch(const std::vector<std::string>& names);
    /// Makes on `renderer`, now, the device textures of those of `names` not cached yet whose
    /// picture has more than `kSparePixels` pixels (sizes read from their headers): making one
    /// that big can take a driver longer than a frame's upload budget, and cannot be split.
    /// Call before the first frame with the pictures the next screens will want.
    void reserveDeviceTextures(Renderer& renderer, const std::vector<std::string>& names);
    static constexpr long long kSparePixels = 2048LL * 1024;
    /// Frame hook: adopts finished decodes, then uploads pending pictures to `renderer` until
    /// `budgetMs` of this thread's time is spent (at least one band per frame).
    void uploadAhead(Renderer& renderer, double budgetMs);
    /// Forgets the textures nothing else holds whose file is not among `keepNames` (resolved
    /// like addImage), and every queued decode not started (prefetch again what is still
    /// wanted). Returns how many textures were dropped.
    size_t releaseUnused(const std::vector<std::string>& keepNames);

    /// Called with the resolved file each time the cache decodes (or adopts) a picture; for
    /// checks of what a screen loads.
    void setLoadObserver(std::function<void(const std::string& file)> observer) {
        observer_ = std::move(observer);
    }

  private:
    RefPtr<Texture> adopt(const std::string& key, SDL_Surface* surface);
    /// The header-only texture of PNG `key`, cached; null (logged) when its header is refused.
    RefPtr<Texture> adoptHeader(const std::string& key);
    void keep(const std::string& key, const RefPtr<Texture>& t);

    std::unordered_map<std::string, RefPtr<Texture>> textures_;
    /// Textures not yet known to be on the device, oldest first.
    std::vector<RefPtr<Texture>> toUpload_;
    std::unique_ptr<DecodeQueue> queue_;
    std::function<void(const std::string&)> observer_;
    std::string plainRoot_, fineRoot_;
    /// Decode source by key, and key by source (for decodes finished by the workers).
    mutable std::unordered_map<std::string, std::string> sourceOf_, keyOf_;
    bool pixelsOnDemand_ = false;
};

}  // namespace vmq
