/*
 * Maps each interface sound to its file and hands that path to the audio engine; the effects
 * switch is read at the moment of playing.
 */
#include "core/UiSound.h"

#include "core/TitleFlags.h"
#include "engine/audio/AudioEngine.h"

namespace uisound {

const char* path(UiSound sound) {
    switch (sound) {
        case UiSound::Button:
            return "res/audio/ui_button.wav";
        case UiSound::PageTurn:
            return "res/audio/ui_page.wav";
        case UiSound::Purchase:
            return "res/audio/ui_buy.wav";
        case UiSound::Refusal:
            return "res/audio/ui_refuse.wav";
    }
    // Reached only for a value outside the enumerators.
    return "res/audio/ui_button.wav";
}

void play(UiSound sound) {
    // Straight to the audio engine: building a Music would silence the background track.
    if (TitleFlags::EffectOn) vmq::AudioEngine::instance().playEffect(path(sound));
}

void preload() {
    // Loads even with effects switched off, so switching them on later needs no loading.
    for (const UiSound s : kAll) vmq::AudioEngine::instance().preloadEffect(path(s));
}

}  // namespace uisound
