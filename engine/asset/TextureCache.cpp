/*
 * Keeps one texture per resolved file and feeds its pixels to the renderer in small steps.
 * addImage() returns a cached picture, makes one from its PNG header or takes a decoded image from
 * the queue; prefetch() only queues requests, whose results uploadAhead() collects. New pictures
 * pass through keep(), which caches them and puts them on the upload list. A picture's key is its
 * plain file, while its source may be a finer drawing under another root, and two maps translate
 * between them.
 */
#include "engine/asset/TextureCache.h"

#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <filesystem>

#include "engine/asset/DecodeQueue.h"
#include "engine/asset/FileUtils.h"
#include "engine/asset/ImageFile.h"
#include "engine/backend/Renderer.h"
#include "engine/base/Log.h"

namespace vmq {
namespace {

// CPU time of this thread, so time spent waiting or switched out does not count against an upload
// budget. 2 s and 500000 ns give 2000.5 ms.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Rows per upload band: about a quarter megabyte of a 1024-wide picture, small enough that
// a frame can stop between bands, big enough that a band is not all call overhead.
constexpr int kBandRows = 64;

}  // namespace

TextureCache::TextureCache() : queue_(std::make_unique<DecodeQueue>(0)) {}
TextureCache::~TextureCache() = default;

std::string TextureCache::keyFor(const std::string& name) {
    return FileUtils::instance().resolvedFile(name);
}

// Changes where pixels come from for pictures not loaded yet; those already in textures_ stay as
// they are.
void TextureCache::useFinerSet(std::string plain, std::string fine) {
    // Decodes asked for under the old choice are dropped (one under way is dropped when it
    // finishes: its file is no longer the source of its picture).
    queue_->cancelQueued();
    for (auto& [source, image] : queue_->takeFinished()) SDL_FreeSurface(image.surface);
    plainRoot_ = std::move(plain);
    fineRoot_ = std::move(fine);
    // The closing slash makes the prefix test in sourceFor() match whole folder names: "img/" does
    // not match "img2/a.png", as "img" would.
    if (!plainRoot_.empty() && plainRoot_.back() != '/') plainRoot_ += '/';
    if (!fineRoot_.empty() && fineRoot_.back() != '/') fineRoot_ += '/';
    // Both maps hold answers for the old roots and are filled again as sourceFor() is asked.
    sourceOf_.clear();
    keyOf_.clear();
}

// Swaps the plain root for the finer one: with roots "plain/" and "fine/", "plain/ui/a.png"
// becomes "fine/ui/a.png" if that file exists, else the key itself. The answer is remembered
// either way, so the disk is asked once per key until useFinerSet() runs again.
std::string TextureCache::sourceFor(const std::string& key) const {
    if (plainRoot_.empty() || fineRoot_.empty() || key.rfind(plainRoot_, 0) != 0) return key;
    if (auto it = sourceOf_.find(key); it != sourceOf_.end()) return it->second;
    std::string fine = fineRoot_ + key.substr(plainRoot_.size());
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fine, ec)) fine = key;
    sourceOf_.emplace(key, fine);
    keyOf_.emplace(fine, key);
    return fine;
}

// Takes ownership of the surface, which must have been decoded from sourceFor(key). For a finer
// drawing the shown size is read from the plain file, so that frames and content sizes keep their
// units.
RefPtr<Texture> TextureCache::adopt(const std::string& key, SDL_Surface* surface) {
    const std::string source = sourceFor(key);
    Size shown;
    if (source != key) {
        int w = 0, h = 0;
        std::string error;
        if (readPngSize(key, w, h, error)) {
            shown = {float(w), float(h)};
        } else {
            // Without the plain size the finer pixels would stand for a bigger picture.
            logWarning("{}; the finer picture {} is not used", error, source);
            SDL_FreeSurface(surface);
            DecodedImage plain = decodeImageFile(key);
            if (!plain.surface) {
                logWarning("{}", plain.error);
                return nullptr;
            }
            surface = plain.surface;
        }
    }
    // A shown size of 0 means the pixels came from the plain file. The name has to be the file the
    // pixels came from, because the texture decodes that file again after dropping them.
    RefPtr<Texture> t = Texture::createFromDecoded(surface, shown.width >= 1 ? source : key, shown);
    if (t) keep(key, t);
    return t;
}

// The cache and the upload list each hold a reference, which releaseUnused() counts on. The
// observer is told last, when the picture can already be found.
void TextureCache::keep(const std::string& key, const RefPtr<Texture>& t) {
    textures_.emplace(key, t);
    toUpload_.push_back(t);
    if (observer_) observer_(key);
}

RefPtr<Texture> TextureCache::adoptHeader(const std::string& key) {
    int w = 0, h = 0;
    std::string error;
    // An unreadable header and a refused size end in the same error string; empty means the
    // picture may be made.
    if (readPngSize(key, w, h, error)) error = refusedSize(key, w, h);
    if (!error.empty()) {
        logWarning("{}", error);
        return nullptr;
    }
    RefPtr<Texture> t = Texture::createFromHeader(key, w, h);
    keep(key, t);
    return t;
}

RefPtr<Texture> TextureCache::addImage(const std::string& name) {
    const std::string key = keyFor(name);
    if (key.empty()) {
        logWarning("picture '{}' not found in the search paths", name);
        return nullptr;
    }
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    // A finer drawing is decoded in full: its size comes from the plain file.
    if (pixelsOnDemand_ && !queue_->decodesAhead() && sourceFor(key) == key && isPngFile(key))
        return adoptHeader(key);
    DecodedImage d = queue_->take(sourceFor(key));
    if (!d.surface) {
        logWarning("{}", d.error);
        return nullptr;
    }
    return adopt(key, d.surface);
}

// Looks only in the cache and loads nothing. The pointer is borrowed and may not outlive the cache
// entry unless the caller takes a reference.
Texture* TextureCache::getTextureForKey(const std::string& name) const {
    const std::string key = keyFor(name);
    if (key.empty()) return nullptr;
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeAllTextures() {
    // Waiting requests are cancelled before the finished images are drained. Those images belong
    // to nobody else, so their surfaces are freed by hand.
    queue_->cancelQueued();
    for (auto& [key, image] : queue_->takeFinished()) SDL_FreeSurface(image.surface);
    textures_.clear();
    toUpload_.clear();
}

void TextureCache::startDecodeWorkers(int workers) {
    queue_.reset();  // joins the old workers first
    queue_ = std::make_unique<DecodeQueue>(workers);
}

bool TextureCache::decodesAhead() const {
    return queue_->decodesAhead();
}

// Does nothing unless the queue decodes ahead. The pictures enter the cache later, through
// uploadAhead() or an addImage() that asks first.
void TextureCache::prefetch(const std::vector<std::string>& names) {
    if (!queue_->decodesAhead()) return;
    for (const std::string& name : names) {
        const std::string key = keyFor(name);
        if (!key.empty() && !textures_.count(key)) queue_->request(sourceFor(key));
    }
}

void TextureCache::reserveDeviceTextures(Renderer& renderer,
                                         const std::vector<std::string>& names) {
    std::unordered_set<std::string> seen;
    for (const std::string& name : names) {
        const std::string key = keyFor(name);
        if (key.empty() || textures_.count(key) || !seen.insert(key).second) continue;
        int w = 0, h = 0;
        std::string error;
        // Measures the file that will really be decoded, since a spare is taken only by a picture
        // of exactly its pixel size.
        if (!readPngSize(sourceFor(key), w, h, error)) continue;  // reported when it is used
        // 1LL makes the product 64-bit; 65536 x 65536 would not fit in an int.
        if (1LL * w * h > kSparePixels) renderer.reserveTexture(w, h);
    }
}

void TextureCache::uploadAhead(Renderer& renderer, double budgetMs) {
    // Decoding on this thread: one picture a frame, and only once the last one is uploaded,
    // so a frame never decodes and uploads a large picture both.
    if (queue_->decodesOnOwnerThread() && toUpload_.empty()) queue_->decodeNext();
    if (queue_->decodesAhead()) {
        for (auto& [source, image] : queue_->takeFinished()) {
            // The queue knows only source files. A source missing from the map is taken as its own
            // key, as for a picture with no finer root in use.
            const auto k = keyOf_.find(source);
            const std::string key = k == keyOf_.end() ? source : k->second;
            if (image.surface && sourceFor(key) != source) {
                SDL_FreeSurface(image.surface);  // asked for before the finer set was chosen
                continue;
            }
            if (!image.surface) {
                logWarning("{}", image.error);
            } else if (textures_.count(key)) {
                SDL_FreeSurface(image.surface);  // decoded meanwhile by addImage
            } else {
                adopt(key, image.surface);
            }
        }
    }
    if (toUpload_.empty()) return;
    const double start = threadCpuMs();
    size_t done = 0;
    // Time is looked at only after a band that leaves its picture unfinished, so even a budget of
    // 0 sends one band.
    while (done < toUpload_.size()) {
        if (renderer.uploadAhead(*toUpload_[done], kBandRows)) {
            ++done;
            continue;
        }
        if (threadCpuMs() - start >= budgetMs) break;
    }
    // Only finished pictures leave the list; the one cut short stays at the front and goes on from
    // its next row.
    toUpload_.erase(toUpload_.begin(), toUpload_.begin() + std::ptrdiff_t(done));
}

size_t TextureCache::releaseUnused(const std::vector<std::string>& keepNames) {
    std::unordered_set<std::string> keep;
    for (const std::string& name : keepNames) {
        std::string key = keyFor(name);
        if (!key.empty()) keep.insert(std::move(key));
    }
    queue_->cancelQueued();
    // Held only here, and by the upload list at most.
    auto onlyCached = [&](const RefPtr<Texture>& t) {
        const bool pending = std::any_of(toUpload_.begin(), toUpload_.end(),
                                         [&](const RefPtr<Texture>& u) { return u == t; });
        // The expected count is one for the cache plus one for the upload list, so anything above
        // it is an outside holder. A sprite frame is such a holder: a sheet's texture stays while
        // its frames are cached.
        return t->referenceCount() == (pending ? 2 : 1);
    };
    size_t dropped = 0;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (!keep.count(it->first) && onlyCached(it->second)) {
            const Texture* gone = it->second.get();
            // The upload list must let go too, or its reference would keep the picture alive and
            // still have it uploaded.
            toUpload_.erase(
                std::remove_if(toUpload_.begin(), toUpload_.end(),
                               [&](const RefPtr<Texture>& u) { return u.get() == gone; }),
                toUpload_.end());
            it = textures_.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

}  // namespace vmq
