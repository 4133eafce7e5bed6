#pragma once
// The game's audio layer: one background track and short effects, in front of a replaceable
// backend (SDL2_mixer, recording for tests, silent).
//
// The background track follows one rule the game relies on: the layer holds at most one track,
// and preloading (or playing) a different track releases the held one first, so whatever was
// playing stops. Preloading the track already held changes nothing.
//
//   AudioEngine::instance().startDevice(headless);        // once
//   auto& audio = AudioEngine::instance();
//   audio.preloadBackgroundMusic("res/audio/theme.mp3");
//   audio.playBackgroundMusic("res/audio/theme.mp3", true);
//   audio.playEffect("res/audio/jump.mp3");
//
// Main thread only. Backends receive the paths exactly as the game wrote them; a device backend
// maps them to files with resolvePath (so the recording backend's log reads like the game's code).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace vmq {

class RecordingAudioBackend;

class AudioEngine {
  public:
    /// The process-wide layer. It starts on the silent backend.
    [[nodiscard]] static AudioEngine& instance();

    /// Opens the sound device: the SDL2_mixer backend, or — when `headless` or no device can
    /// be opened — the silent backend, with one log line saying the game runs silent.
    /// Returns true when real sound is on. It may come after the game has started on the
    /// silent backend: the held track, playing (looped, paused) or not, carries over to the
    /// device, and the effects preloaded before wait for preloadPendingEffect (or load when
    /// first played).
    bool startDevice(bool headless);
    /// Replaces the backend (null means silent). The held track is forgotten: the old backend
    /// is destroyed with everything it had loaded.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    /// Installs a fresh recording backend and returns it (it lives until the next setBackend,
    /// installRecording or shutdown).
    RecordingAudioBackend& installRecording();
    /// Back to silent; closes the device. Call before the process ends.
    void shutdown() { setBackend(nullptr); }
    [[nodiscard]] AudioBackend& backend() { return *backend_; }

    /// Sets how a game path ("res/audio/jump.mp3") maps to the file a device backend opens.
    /// Null restores the default, which leaves the path as written (relative to the working
    /// folder).
    void setPathResolver(std::function<std::string(const std::string&)> resolver);
    /// The file a device backend should open for `path`.
    [[nodiscard]] std::string resolvePath(const std::string& path) const;

    /// Loads `path` as the held track. A different held track is released first (it stops).
    void preloadBackgroundMusic(const std::string& path);
    /// Plays `path` from its beginning, looped when `loop`; preloads it first when it is not the
    /// held track (which releases that one).
    void playBackgroundMusic(const std::string& path, bool loop = false);
    /// Stops the background track; its data stays loaded.
    void stopBackgroundMusic();
    /// True while the held track plays (also while it is paused).
    [[nodiscard]] bool isBackgroundMusicPlaying() const;
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    /// The track held now, as the game named it ("" when none).
    [[nodiscard]] const std::string& heldBackgroundMusic() const { return held_; }

    /// Loads an effect so its first play does not wait for the file.
    void preloadEffect(const std::string& path);
    /// Preloads one of the effects preloaded before startDevice changed the backend; true
    /// while more are left. One a frame keeps each frame short.
    bool preloadPendingEffect();
    /// Plays an effect once (or until stopAllEffects when `loop`). `pitch` is a speed factor
    /// (1 = as recorded), `pan` -1 (left) .. 1 (right), `gain` 0 .. 1; values outside are
    /// clamped. Returns a voice id, 0 when nothing plays.
    int playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                   float gain = 1.0f);
    void stopAllEffects();

    /// Level of the background track under the effects, 0 .. 1 (default 1; clamped). It holds
    /// for every backend from now on, a device opened later included.
    void setMusicGain(float gain);
    [[nodiscard]] float musicGain() const { return musicGain_; }

  private:
    AudioEngine();
    /// setBackend, keeping the held track as it was (loaded, playing, looped, paused).
    void handOver(std::unique_ptr<AudioBackend> backend);

    std::unique_ptr<AudioBackend> backend_;
    std::function<std::string(const std::string&)> resolver_;
    std::string held_;
    std::vector<std::string> preloadedEffects_;  ///< on this backend, in the order asked
    std::vector<std::string> pendingEffects_;    ///< preloaded on the one before startDevice
    bool musicLoops_ = false;                    ///< how the held track was last played
    bool musicPaused_ = false;                   ///< paused since it was last played
    float musicGain_ = 1.0f;
};

}  // namespace vmq
