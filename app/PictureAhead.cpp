#include "app/PictureAhead.h"

#include <algorithm>
#include <filesystem>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/Screen.h"
#include "app/ScreenPictures.h"
#include "engine/asset/AssetArrival.h"
#include "engine/asset/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace {

constexpr float kFollowAfter = 0.1f;  // seconds
constexpr int kAskAgainEvery = 5;     // follows

struct Followed {
    ShownScreen shown{Screen::None, -1};
    std::vector<std::string> wanted;  // of the screen shown before
    int unchangedFollows = 0;
};

Followed& followed() {
    static Followed f;
    return f;
}

/// Decoding is bound by one core per picture; leave one core to the main thread.
int workerCount() {
    const int cores = int(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, 3);
}

}  // namespace

void PictureAhead::start(bool threaded) {
    if (!threaded) return;
#if defined(__GLIBC__)
    // Decoded pictures are big blocks freed soon after upload, from several threads: a fixed
    // mmap threshold hands each back to the system when freed, where the default adaptive one
    // lets them pile up in per-thread heaps (about 25 MB more at the peak of a tour).
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    vmq::Director& d = vmq::Director::instance();
    d.textureCache().startDecodeWorkers(workerCount());
    if (!d.textureCache().decodesAhead()) return;
    // The title's pictures decode side by side while it is being built.
    d.textureCache().prefetch(ScreenPictures::of(Screen::Title, 0));
    // Following starts a few frames in: the first frames of the title, its opening, keep the
    // cores; no tap can reach another screen that soon.
    d.scheduler().schedule([](float) { screenChanged(); }, nullptr, 0,
                           vmq::Scheduler::kRepeatForever, kFollowAfter, "PictureAhead");
}

bool PictureAhead::useFinerPicturesFor(float pixelsPerPoint) {
    if (pixelsPerPoint <= kFinerFrom) return false;
    const std::string plain =
        std::filesystem::path(vmq::FileUtils::instance().resourceRoot() + "res/")
            .lexically_normal()
            .string();
    std::error_code ec;
    if (!std::filesystem::is_directory(plain + "3x", ec)) return false;
    vmq::TextureCache& cache = vmq::Director::instance().textureCache();
    cache.useFinerSet(plain, plain + "3x/");
    cache.prefetch(ScreenPictures::of(Screen::Title, 0));
    vmq::logInfo("pictures: the finer set for {:.2f} pixels a point", pixelsPerPoint);
    return true;
}

void PictureAhead::withoutWorkers(const std::function<void()>& work) {
    vmq::TextureCache& cache = vmq::Director::instance().textureCache();
    if (!cache.decodesAhead()) {
        work();
        return;
    }
    cache.startDecodeWorkers(0);  // waits for a decode under way; queued ones are dropped
    work();
    cache.startDecodeWorkers(workerCount());
    cache.prefetch(followed().wanted);  // what the shown screen had asked for, again
}

void PictureAhead::reserveLargeAhead(vmq::Renderer& renderer) {
    vmq::TextureCache& cache = vmq::Director::instance().textureCache();
    if (!cache.decodesAhead()) return;  // headless: pictures are made where first drawn
#if defined(__EMSCRIPTEN__)
    // The browser launches over frames, each piece within a frame's time: no piece may make
    // a texture that large either.
    (void)renderer;
#else
    cache.reserveDeviceTextures(renderer, ScreenPictures::wantedFrom({Screen::Title, 0}));
#endif
}

void PictureAhead::stop() {
    vmq::TextureCache& cache = vmq::Director::instance().textureCache();
    if (cache.decodesAhead()) cache.startDecodeWorkers(0);
}

void PictureAhead::screenChanged() {
    const ShownScreen shown = shownScreen();
    Followed& f = followed();
    if (shown.screen == f.shown.screen && shown.stage == f.shown.stage) {
        // While files are still arriving (a browser's later packs), what was missing when the
        // screen opened may be there now; asked again now and then (looking files up costs).
        if (vmq::assetArrival::stillArriving() && ++f.unchangedFollows % kAskAgainEvery == 0)
            vmq::Director::instance().textureCache().prefetch(f.wanted);
        return;
    }
    f.shown = shown;
    std::vector<std::string> wanted = ScreenPictures::wantedFrom(shown);
    // What the previous screen wanted stays one more screen: stepping into a panel and out
    // again (title, settings, title) then decodes nothing twice.
    std::vector<std::string> keep = wanted;
    keep.insert(keep.end(), f.wanted.begin(), f.wanted.end());
    vmq::TextureCache& cache = vmq::Director::instance().textureCache();
    cache.releaseUnused(keep);
    cache.prefetch(wanted);
    f.wanted = std::move(wanted);
}
