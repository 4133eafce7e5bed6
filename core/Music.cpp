#include "core/Music.h"

#include "engine/audio/AudioEngine.h"

namespace {

constexpr const char* kTracks[] = {"res/audio/theme.mp3", "res/audio/gameMusic.mp3"};

constexpr const char* kEffects[] = {
    "res/audio/jump.mp3",         "res/audio/success.wav", "res/audio/XB13.wav",
    "res/audio/stick.mp3",        "res/audio/men.wav",     "res/audio/dog.mp3",
    "res/audio/tntExplosion.mp3", "res/audio/coin2.mp3",   "res/audio/gay.wav",
    "res/audio/elder.wav",        "res/audio/child.wav",
};

}  // namespace

const char* Music::trackPath(int type) {
    if (type < kMenuTrack || type > kLevelTrack) return nullptr;
    return kTracks[type - 1];
}

const char* Music::effectPath(int effect) {
    if (effect < 1 || effect > static_cast<int>(std::size(kEffects))) return nullptr;
    return kEffects[effect - 1];
}

Music::Music() : audio_(vmq::AudioEngine::instance()) {
    // Preloading the level track right after the menu track releases the menu track, so a
    // freshly built Music leaves no background music playing.
    audio_.preloadBackgroundMusic(kTracks[0]);
    audio_.preloadBackgroundMusic(kTracks[1]);
    // The success sound loads when it first plays.
    for (int effect = 1; effect <= static_cast<int>(std::size(kEffects)); ++effect) {
        if (effect == kSuccess) continue;
        audio_.preloadEffect(kEffects[effect - 1]);
    }
}

void Music::setbgMusic(int type) {
    if (audio_.isBackgroundMusicPlaying()) stopMusic();
    if (const char* path = trackPath(type)) audio_.playBackgroundMusic(path, true);
}

void Music::stopMusic() {
    audio_.stopBackgroundMusic();
}

void Music::setEffect(int effect) {
    if (const char* path = effectPath(effect)) audio_.playEffect(path, false, 1.0f, 0.0f, 1.0f);
}
