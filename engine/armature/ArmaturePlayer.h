#pragma once
// Plays the animations of one armature: which animation, how far into it, whether it loops
// or has finished. Time advances through advance(dt) (the Armature node's per-frame update).

#include <functional>
#include <memory>
#include <string>

#include "engine/asset/ArmatureData.h"

namespace vmq {

class ArmaturePlayer {
  public:
    explicit ArmaturePlayer(std::shared_ptr<const ArmatureData> data) : data_(std::move(data)) {}

    /// Starts animation `index` from its beginning, with the file's duration and loop flag.
    /// False (logged) for an index the armature does not have.
    bool playWithIndex(int index);
    /// Starts the animation named `name`; false (logged) when there is none.
    bool play(const std::string& name);
    /// Stops; the pose stays where it is.
    void stop() { playing_ = false; }

    [[nodiscard]] bool isPlaying() const { return playing_; }
    /// A one-shot animation that reached its end (looping ones never complete).
    [[nodiscard]] bool isComplete() const { return complete_; }
    /// Index of the animation started last, -1 before any.
    [[nodiscard]] int currentIndex() const { return index_; }
    /// The current animation, or null.
    [[nodiscard]] const ArmatureAnimation* current() const;
    /// Seconds played of the current animation (not wrapped).
    [[nodiscard]] float elapsed() const { return elapsed_; }
    /// The current animation's length in seconds (0 when none).
    [[nodiscard]] float durationSeconds() const;
    /// The current frame (fractional), wrapped or clamped as the animation says.
    [[nodiscard]] float frame() const;

    /// Called once when a one-shot animation reaches its end.
    void setCompletionCallback(std::function<void()> fn) { onComplete_ = std::move(fn); }

    /// Advances the play by `dt` seconds.
    void advance(float dt);

  private:
    std::shared_ptr<const ArmatureData> data_;
    int index_ = -1;
    float elapsed_ = 0;
    bool playing_ = false;
    bool complete_ = false;
    std::function<void()> onComplete_;
};

}  // namespace vmq
