#include "engine/audio/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/asset/AssetArrival.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"

namespace vmq {
namespace {

// A sound file not there yet while files are still arriving (the browser game's later packs) is
// late, not missing: it is neither logged nor remembered as missing.
bool stillOnItsWay(const std::string& file) {
    std::error_code error;
    return !std::filesystem::exists(file, error) && assetArrival::stillArriving();
}

}  // namespace

struct SdlMixerAudioBackend::Sample {
    Mix_Chunk* chunk = nullptr;
    std::vector<float> frames;  // owned samples of a resampled copy (empty otherwise)
    ~Sample() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::create(std::string* whyNot) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (whyNot) *whyNot = SDL_GetError();
        return nullptr;
    }
    // wav needs no decoder; without the mp3 one the game's mp3 files fail to load (each logged).
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        logWarning("audio: no mp3 decoder ({}); mp3 tracks and effects will not play",
                   Mix_GetError());
    }
    // Float samples: the mix has headroom above full scale for the limiter to take back, and a
    // pitched copy is computed on plain float frames. SDL converts for a device that wants
    // another format (the format is not allowed to change, so the mixer always has float).
    if (Mix_OpenAudio(44100, AUDIO_F32SYS, 2, 1024) != 0) {
        if (whyNot) *whyNot = Mix_GetError();
        Mix_Quit();
        // SDL's audio stays initialised: quitting it waits for its device watcher to wake
        // (a tenth of a second on ALSA), and a machine with no device would pay that at every
        // start for nothing. The watcher ends with the process.
        return nullptr;
    }
    int frequency = 44100;
    Uint16 format = AUDIO_F32SYS;
    int channels = 2;
    Mix_QuerySpec(&frequency, &format, &channels);
    if (format != AUDIO_F32SYS) {
        if (whyNot)
            *whyNot = fmt::format("the mixer opened with sample format {:#x}, not float", format);
        Mix_CloseAudio();
        Mix_Quit();
        return nullptr;
    }
    Mix_AllocateChannels(kEffectChannels);
    logInfo("audio: {} Hz, {} channels, {} effect voices, driver {}", frequency, channels,
            kEffectChannels, SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?");
    auto backend =
        std::unique_ptr<SdlMixerAudioBackend>(new SdlMixerAudioBackend(frequency, channels));
    Mix_SetPostMix(&SdlMixerAudioBackend::limitOutput, backend.get());
    return backend;
}

SdlMixerAudioBackend::SdlMixerAudioBackend(int frequency, int channels)
    : outputChannels_(std::max(1, channels)),
      limiter_({.channels = std::max(1, channels), .sampleRate = frequency}) {}

void SdlMixerAudioBackend::limitOutput(void* self, unsigned char* stream, int bytes) {
    auto* backend = static_cast<SdlMixerAudioBackend*>(self);
    const std::size_t frames = static_cast<std::size_t>(bytes) / sizeof(float) /
                               static_cast<std::size_t>(backend->outputChannels_);
    backend->limiter_.process(reinterpret_cast<float*>(stream), frames);
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    releaseMusic();
    pitchedEffects_.clear();
    effects_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerAudioBackend::preloadMusic(const std::string& path) {
    releaseMusic();
    const std::string file = AudioEngine::instance().resolvePath(path);
    if (stillOnItsWay(file)) return false;  // the next play loads it
    music_ = Mix_LoadMUS(file.c_str());
    if (!music_) {
        logWarning("audio: cannot load music {}: {}", file, Mix_GetError());
        return false;
    }
    musicPath_ = path;
    return true;
}

void SdlMixerAudioBackend::releaseMusic() {
    if (!music_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
    musicPath_.clear();
}

void SdlMixerAudioBackend::playMusic(bool loop) {
    if (!music_) return;
    if (Mix_PlayMusic(music_, loop ? -1 : 0) != 0) {
        logWarning("audio: cannot play music {}: {}", musicPath_, Mix_GetError());
    }
}

void SdlMixerAudioBackend::stopMusic() {
    Mix_HaltMusic();
}

void SdlMixerAudioBackend::pauseMusic() {
    Mix_PauseMusic();
}

void SdlMixerAudioBackend::resumeMusic() {
    Mix_ResumeMusic();
}

bool SdlMixerAudioBackend::isMusicPlaying() const {
    return music_ && Mix_PlayingMusic() != 0;
}

SdlMixerAudioBackend::Sample* SdlMixerAudioBackend::effect(const std::string& path) {
    auto found = effects_.find(path);
    if (found != effects_.end()) return found->second.get();
    const std::string file = AudioEngine::instance().resolvePath(path);
    // Not remembered as missing: the next play or preload looks again.
    if (stillOnItsWay(file)) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
        // Remember the failure as an empty sample, so a missing file logs once, not per play.
        logWarning("audio: cannot load effect {}: {}", file, Mix_GetError());
        effects_.emplace(path, std::make_unique<Sample>());
        return nullptr;
    }
    auto sample = std::make_unique<Sample>();
    sample->chunk = chunk;
    Sample* raw = sample.get();
    effects_.emplace(path, std::move(sample));
    return raw;
}

bool SdlMixerAudioBackend::preloadEffect(const std::string& path) {
    Sample* sample = effect(path);
    return sample && sample->chunk;
}

SdlMixerAudioBackend::Sample* SdlMixerAudioBackend::pitched(const std::string& path,
                                                            Sample& original, float pitch) {
    const int key = static_cast<int>(std::lround(pitch * 100.0f));
    if (key == 100) return &original;
    auto found = pitchedEffects_.find({path, key});
    if (found != pitchedEffects_.end()) return found->second.get();

    // The mixer converted the file to its own format at load: interleaved float frames.
    const auto* in = reinterpret_cast<const float*>(original.chunk->abuf);
    const auto channels = static_cast<std::size_t>(outputChannels_);
    const std::size_t inFrames = original.chunk->alen / sizeof(float) / channels;
    const double step = key / 100.0;
    const std::size_t outFrames =
        std::max<std::size_t>(1, static_cast<std::size_t>(static_cast<double>(inFrames) / step));
    auto sample = std::make_unique<Sample>();
    sample->frames.resize(outFrames * channels);
    for (std::size_t f = 0; f < outFrames; ++f) {
        const double at = static_cast<double>(f) * step;
        const std::size_t i0 = std::min(static_cast<std::size_t>(at), inFrames ? inFrames - 1 : 0);
        const std::size_t i1 = std::min(i0 + 1, inFrames ? inFrames - 1 : 0);
        const double t = at - static_cast<double>(i0);
        for (std::size_t c = 0; c < channels; ++c) {
            const double a = inFrames ? static_cast<double>(in[i0 * channels + c]) : 0;
            const double b = inFrames ? static_cast<double>(in[i1 * channels + c]) : 0;
            sample->frames[f * channels + c] = static_cast<float>(a + (b - a) * t);
        }
    }
    sample->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(sample->frames.data()),
                                      static_cast<Uint32>(sample->frames.size() * sizeof(float)));
    if (!sample->chunk) return &original;
    Sample* raw = sample.get();
    pitchedEffects_.emplace(std::make_pair(path, key), std::move(sample));
    return raw;
}

int SdlMixerAudioBackend::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                     float gain) {
    Sample* sample = effect(path);
    if (!sample || !sample->chunk) return 0;
    sample = pitched(path, *sample, pitch);
    int channel = Mix_PlayChannel(-1, sample->chunk, loop ? -1 : 0);
    if (channel < 0) {
        // Every voice is busy: cut the one that has played longest.
        const int oldest = Mix_GroupOldest(-1);
        if (oldest >= 0) {
            Mix_HaltChannel(oldest);
            channel = Mix_PlayChannel(oldest, sample->chunk, loop ? -1 : 0);
        }
        if (channel < 0) return 0;
    }
    Mix_Volume(channel, static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
    // Constant-power pan would dip the centre; the game plays centred, so a linear split that
    // keeps the centre at full volume on both sides is what we want.
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - pan)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + pan)));
    Mix_SetPanning(channel, left, right);
    return channel + 1;
}

void SdlMixerAudioBackend::stopAllEffects() {
    Mix_HaltChannel(-1);
}

void SdlMixerAudioBackend::setMusicGain(float gain) {
    Mix_VolumeMusic(static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

}  // namespace vmq
