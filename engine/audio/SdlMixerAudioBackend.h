#pragma once
// Real sound through SDL2_mixer: one music stream for the background track (mp3, wav, ogg —
// whatever the installed decoders take) and a pool of mixing channels for effects.
//
// The mix: the mixer works in 32-bit float, so voices that add up past full scale do not clip
// there; a peak limiter (PeakLimiter) on the mixed output keeps every sample at or below
// -1 dBFS before SDL hands it to the device in the device's own format.
//
// Pitch: SDL2_mixer cannot change a channel's speed, so an effect played with a pitch other than
// 1 is played from a resampled copy of its samples (linear interpolation; the sound gets higher
// and shorter, like a tape played faster). Copies are cached per effect and pitch (to 1/100).
// Pitch is clamped to 0.25 .. 4.
//
// Lifetime: create() opens the audio device; the destructor stops everything, frees every
// track and effect and closes the device. At most one instance at a time.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/PeakLimiter.h"

struct Mix_Chunk;
struct _Mix_Music;  // NOLINT(bugprone-reserved-identifier): SDL_mixer names Mix_Music so

namespace vmq {

class SdlMixerAudioBackend final : public AudioBackend {
  public:
    /// Voices for effects playing at the same time (the oldest is cut when all are busy).
    static constexpr int kEffectChannels = 16;

    /// Opens the default audio device (44.1 kHz stereo). Returns null, with `whyNot` filled,
    /// when SDL's audio or the mixer cannot start (no device, no driver).
    [[nodiscard]] static std::unique_ptr<SdlMixerAudioBackend> create(std::string* whyNot);
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    [[nodiscard]] std::string name() const override { return "sdl-mixer"; }
    bool preloadMusic(const std::string& path) override;
    void releaseMusic() override;
    void playMusic(bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    [[nodiscard]] bool isMusicPlaying() const override;
    bool preloadEffect(const std::string& path) override;
    int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopAllEffects() override;
    void setMusicGain(float gain) override;

    /// The output's limiter (for checks: its gain shows whether it is working).
    [[nodiscard]] const PeakLimiter& limiter() const { return limiter_; }

  private:
    struct Sample;  // a chunk, and the bytes it plays when it is a resampled copy
    SdlMixerAudioBackend(int frequency, int channels);
    /// SDL_mixer's post-mix hook: the mixed float output, limited in place (audio thread).
    static void limitOutput(void* self, unsigned char* stream, int bytes);
    Sample* effect(const std::string& path);
    Sample* pitched(const std::string& path, Sample& original, float pitch);

    _Mix_Music* music_ = nullptr;
    std::string musicPath_;
    std::map<std::string, std::unique_ptr<Sample>> effects_;
    std::map<std::pair<std::string, int>, std::unique_ptr<Sample>> pitchedEffects_;
    int outputChannels_;
    PeakLimiter limiter_;
};

}  // namespace vmq
