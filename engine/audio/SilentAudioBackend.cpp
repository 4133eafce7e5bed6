/*
 * Keeps two flags in place of sound: playMusic takes effect only while a track is loaded, and
 * preloading, stopping or releasing ends it.
 */
#include "engine/audio/SilentAudioBackend.h"

namespace vmq {

bool SilentAudioBackend::preloadMusic(const std::string&) {
    loaded_ = true;
    playing_ = false;
    return true;
}

void SilentAudioBackend::releaseMusic() {
    loaded_ = false;
    playing_ = false;
}

void SilentAudioBackend::playMusic(bool) {
    playing_ = loaded_;
}

void SilentAudioBackend::stopMusic() {
    playing_ = false;
}

}  // namespace vmq
