/*
 * Keeps the clock of one armature's animation. The play calls choose an animation and reset the
 * clock, advance() moves it, and frame() converts it to a frame on request. Stopping or finishing
 * leaves index_ and elapsed_ alone, so the last pose can still be read.
 */
#include "engine/armature/ArmaturePlayer.h"

#include <cmath>

#include "engine/asset/ArmaturePose.h"
#include "engine/base/Log.h"

namespace vmq {

bool ArmaturePlayer::playWithIndex(int index) {
    if (!data_ || index < 0 || static_cast<size_t>(index) >= data_->animations.size()) {
        logWarning("armature '{}': no animation number {} (it has {})", data_ ? data_->name : "?",
                   index, data_ ? data_->animations.size() : 0);
        return false;
    }
    index_ = index;
    elapsed_ = 0;
    playing_ = true;
    complete_ = false;
    return true;
}

bool ArmaturePlayer::play(const std::string& name) {
    const int index = data_ ? data_->animationIndex(name) : -1;
    if (index < 0) {
        logWarning("armature '{}': no animation named '{}'", data_ ? data_->name : "?", name);
        return false;
    }
    return playWithIndex(index);
}

const ArmatureAnimation* ArmaturePlayer::current() const {
    if (!data_ || index_ < 0) return nullptr;
    // index_ is set only after playWithIndex() has checked its range, so no upper check is needed
    // here.
    return &data_->animations[static_cast<size_t>(index_)];
}

float ArmaturePlayer::durationSeconds() const {
    const ArmatureAnimation* a = current();
    return a ? a->durationSeconds() : 0;
}

float ArmaturePlayer::frame() const {
    const ArmatureAnimation* a = current();
    return a ? ArmaturePose::frameAt(*a, elapsed_) : 0;
}

void ArmaturePlayer::advance(float dt) {
    const ArmatureAnimation* a = current();
    // Written as !(dt > 0) so that NaN is turned away along with zero and negative steps.
    if (!playing_ || !a || !(dt > 0)) return;
    elapsed_ += dt;
    if (a->loop) {
        // Keep the clock small so float precision does not wear away over long loops.
        const float d = a->durationSeconds();
        // With d = 0.5 this waits until 512 seconds; 512.25 then becomes 0.25, the same point in
        // the loop.
        if (elapsed_ >= d * 1024) elapsed_ = std::fmod(elapsed_, d);
        return;
    }
    if (elapsed_ >= a->durationSeconds()) {
        // The clock is held at the end and the flags are set before the callback, so a callback
        // that starts another animation is not overwritten afterwards.
        elapsed_ = a->durationSeconds();
        playing_ = false;
        complete_ = true;
        if (onComplete_) {
            auto fn = onComplete_;  // the callback may replace itself or remove the node
            fn();
        }
    }
}

}  // namespace vmq
