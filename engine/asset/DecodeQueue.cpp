#include "engine/asset/DecodeQueue.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace vmq {

DecodeQueue::DecodeQueue(int workers) {
#if VMQ_DECODE_THREADS
    if (workers <= 0) return;
    // SDL2_image loads its PNG decoder on first use; do it here, before any worker races to.
    IMG_Init(IMG_INIT_PNG);
    // SDL fills its CPU feature table on first use, unguarded: every new surface asks it (for
    // the pixels' SIMD alignment). Workers making their first surfaces at once can leave it
    // without SSE2 for good, and SDL then has no sample converter: every sound of the run fails
    // to load ("No conversion from source format to float available"). Fill it here, once.
    SDL_SIMDGetAlignment();
    for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { work(); });
#else
    onOwnerThread_ = workers > 0;
#endif
}

DecodeQueue::~DecodeQueue() {
    {
        // Setting the flag under the mutex keeps a worker from missing it between its check and
        // its wait.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        queued_.clear();
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
    // Decodes that were running still add to done_, so the surfaces are freed only after the
    // joins, when no lock is needed.
    for (auto& [path, image] : done_) SDL_FreeSurface(image.surface);
}

void DecodeQueue::request(const std::string& fullPath) {
    if (!decodesAhead()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (std::find(queued_.begin(), queued_.end(), fullPath) != queued_.end() ||
            running_.count(fullPath) || std::any_of(done_.begin(), done_.end(), [&](const auto& d) {
                return d.first == fullPath;
            }))
            return;
        queued_.push_back(fullPath);
    }
    wake_.notify_one();
}

DecodedImage DecodeQueue::take(const std::string& fullPath) {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (auto q = std::find(queued_.begin(), queued_.end(), fullPath); q != queued_.end()) {
            queued_.erase(q);  // not started: decoding it here is sooner than waiting in line
        } else {
            // The wait releases the mutex so the worker can store its result. For a path never
            // requested it returns at once, and the search below finds nothing.
            finished_.wait(lock, [&] { return running_.count(fullPath) == 0; });
            auto d = std::find_if(done_.begin(), done_.end(),
                                  [&](const auto& e) { return e.first == fullPath; });
            if (d != done_.end()) {
                // The surface passes to the caller; once erased, the destructor no longer frees
                // it.
                DecodedImage image = std::move(d->second);
                done_.erase(d);
                return image;
            }
        }
    }
    // The lock is released by now, so workers carry on during this decode.
    return decodeImageFile(fullPath);
}

std::vector<std::pair<std::string, DecodedImage>> DecodeQueue::takeFinished() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(done_, {});
}

void DecodeQueue::cancelQueued() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Decodes already running are unaffected and still end up in done_.
    queued_.clear();
}

bool DecodeQueue::has(const std::string& fullPath) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::find(queued_.begin(), queued_.end(), fullPath) != queued_.end() ||
           running_.count(fullPath) || std::any_of(done_.begin(), done_.end(), [&](const auto& d) {
               return d.first == fullPath;
           });
}

bool DecodeQueue::decodeNext() {
    if (!onOwnerThread_) return false;
    std::string path;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (queued_.empty()) return false;
        path = std::move(queued_.front());
        queued_.pop_front();
    }
    DecodedImage image = decodeImageFile(path);
    std::lock_guard<std::mutex> lock(mutex_);
    done_.emplace_back(std::move(path), std::move(image));
    return true;
}

void DecodeQueue::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !queued_.empty(); });
        if (stopping_) return;
        std::string path = std::move(queued_.front());
        queued_.pop_front();
        // Marked before unlocking, so take never finds the path missing from all three containers.
        running_.insert(path);
        lock.unlock();
        DecodedImage image = decodeImageFile(path);
        lock.lock();
        // Erased before `path` is moved from, and under the same lock as the insertion, so a woken
        // take finds the result.
        running_.erase(path);
        done_.emplace_back(std::move(path), std::move(image));
        finished_.notify_all();
    }
}

}  // namespace vmq
