#pragma once
// Pictures decoded ahead of need on worker threads. The main thread asks for files it will
// want soon (request), later takes each one (take: at once when decoded, waiting only for a
// decode already running), or collects whatever has finished (takeFinished).
//
//   DecodeQueue q(2);                 // two workers; 0: no threads at all
//   q.request("/game/res/bg/a.png");
//   ...
//   DecodedImage d = q.take("/game/res/bg/a.png");
//
// Thread safety: every member is called from one thread (the owner, normally the main
// thread); the workers only touch the queue under its mutex. With no workers (headless runs)
// request() does nothing and take() decodes on the calling thread, so results never depend on
// thread timing. A build without threads asked for workers decodes ahead all the same, on the
// owner's thread: one queued picture each time the owner calls decodeNext() (once a frame),
// so no single frame decodes a whole screen.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/asset/ImageFile.h"

namespace vmq {

class DecodeQueue {
  public:
    /// `workers` threads (0: synchronous; a build without threads: on the owner's thread, see
    /// decodeNext).
    explicit DecodeQueue(int workers = 0);
    ~DecodeQueue();
    DecodeQueue(const DecodeQueue&) = delete;
    DecodeQueue& operator=(const DecodeQueue&) = delete;

    /// Whether requests are decoded ahead of need (by workers, or through decodeNext).
    [[nodiscard]] bool decodesAhead() const { return !workers_.empty() || onOwnerThread_; }
    /// Whether the decoding ahead happens in decodeNext(), on the owner's thread.
    [[nodiscard]] bool decodesOnOwnerThread() const { return onOwnerThread_; }

    /// Queues `fullPath` for decoding unless it is queued, being decoded or decoded already.
    void request(const std::string& fullPath);
    /// The decoded picture of `fullPath`: one already finished, else waits for a decode in
    /// progress, else (queued but not started, or never asked for) decodes it right here.
    [[nodiscard]] DecodedImage take(const std::string& fullPath);
    /// Everything decoded and not yet taken, in the order it finished.
    [[nodiscard]] std::vector<std::pair<std::string, DecodedImage>> takeFinished();
    /// Drops queued requests that have not started (their screens are gone).
    void cancelQueued();
    /// Whether `fullPath` is queued, being decoded or finished and not yet taken.
    [[nodiscard]] bool has(const std::string& fullPath) const;
    /// Decoding on the owner's thread: decodes the oldest request here, to be collected with
    /// takeFinished(). Returns whether there was one. Does nothing with workers or none asked.
    bool decodeNext();

  private:
    void work();

    mutable std::mutex mutex_;
    std::condition_variable wake_;      // workers: a request or the end
    std::condition_variable finished_;  // owner: a decode ended
    std::deque<std::string> queued_;
    std::unordered_set<std::string> running_;
    std::vector<std::pair<std::string, DecodedImage>> done_;
    bool stopping_ = false;
    bool onOwnerThread_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace vmq
