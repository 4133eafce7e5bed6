/*
 * Keeps what the game asked for (track, effects, gain) apart from the backend that plays it, so
 * the backend can be swapped under a running game. held_ names a track only once the backend has
 * loaded it; while it is empty, stop, pause and resume do nothing. startDevice goes through
 * handOver, which saves this state, lets setBackend wipe it, then replays it on the new backend.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Log.h"

namespace vmq {

AudioEngine& AudioEngine::instance() {
    static AudioEngine engine;
    return engine;
}

// A backend is in place from construction on, so the other methods call backend_ without a null
// test.
AudioEngine::AudioEngine() : backend_(std::make_unique<SilentAudioBackend>()) {}

bool AudioEngine::startDevice(bool headless) {
    if (headless) {
        handOver(nullptr);
        logInfo("audio: headless run, the game runs silent");
        return false;
    }
    std::string whyNot;
    std::unique_ptr<SdlMixerAudioBackend> device = SdlMixerAudioBackend::create(&whyNot);
    const bool sound = device != nullptr;
    if (!sound) logWarning("audio: no audio device ({}), the game runs silent", whyNot);
    handOver(std::move(device));
    return sound;
}

void AudioEngine::handOver(std::unique_ptr<AudioBackend> backend) {
    // The track the game asked for before the device opened (a window opens it after the
    // first frame) goes on as it was.
    const std::string track = held_;
    // These copies must be taken before setBackend, which destroys the backend that
    // isBackgroundMusicPlaying asks and clears held_ and both effect lists.
    const bool playing = isBackgroundMusicPlaying();
    const bool loop = musicLoops_;
    const bool paused = musicPaused_;
    std::vector<std::string> effects = std::move(preloadedEffects_);
    setBackend(std::move(backend));
    pendingEffects_ = std::move(effects);
    if (track.empty()) return;
    preloadBackgroundMusic(track);
    if (!playing) return;
    playBackgroundMusic(track, loop);
    // Pausing comes last because playBackgroundMusic clears musicPaused_.
    if (paused) pauseBackgroundMusic();
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // Destroy the old backend before the new one starts: the device backend owns the mixer,
    // and only one may have it open.
    backend_.reset();
    held_.clear();
    preloadedEffects_.clear();
    pendingEffects_.clear();
    backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    // The level is kept here and sent again, since the new backend has not been told it.
    backend_->setMusicGain(musicGain_);
}

void AudioEngine::setMusicGain(float gain) {
    musicGain_ = gain == gain ? std::clamp(gain, 0.0f, 1.0f) : 1.0f;
    backend_->setMusicGain(musicGain_);
}

RecordingAudioBackend& AudioEngine::installRecording() {
    auto recording = std::make_unique<RecordingAudioBackend>();
    RecordingAudioBackend& ref = *recording;
    setBackend(std::move(recording));
    return ref;
}

void AudioEngine::setPathResolver(std::function<std::string(const std::string&)> resolver) {
    resolver_ = std::move(resolver);
}

std::string AudioEngine::resolvePath(const std::string& path) const {
    return resolver_ ? resolver_(path) : path;
}

void AudioEngine::preloadBackgroundMusic(const std::string& path) {
    // Returning early for the held track lets it play on undisturbed.
    if (path.empty() || path == held_) return;
    if (!held_.empty()) {
        backend_->releaseMusic();
        // Cleared before the load, so when the new track fails to load nothing is held and the old
        // one does not come back.
        held_.clear();
    }
    if (backend_->preloadMusic(path)) held_ = path;
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    preloadBackgroundMusic(path);
    if (held_.empty() || held_ != path) return;  // could not be loaded; already logged
    backend_->playMusic(loop);
    musicLoops_ = loop;
    musicPaused_ = false;
}

void AudioEngine::stopBackgroundMusic() {
    if (!held_.empty()) backend_->stopMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    return !held_.empty() && backend_->isMusicPlaying();
}

void AudioEngine::pauseBackgroundMusic() {
    if (held_.empty()) return;
    backend_->pauseMusic();
    musicPaused_ = true;
}

void AudioEngine::resumeBackgroundMusic() {
    if (held_.empty()) return;
    backend_->resumeMusic();
    musicPaused_ = false;
}

void AudioEngine::preloadEffect(const std::string& path) {
    if (path.empty()) return;
    backend_->preloadEffect(path);
    // The path is remembered even when the load failed, so the next device gets to try it; the
    // search keeps one entry per path.
    if (std::find(preloadedEffects_.begin(), preloadedEffects_.end(), path) ==
        preloadedEffects_.end())
        preloadedEffects_.push_back(path);
}

bool AudioEngine::preloadPendingEffect() {
    if (pendingEffects_.empty()) return false;
    const std::string path = std::move(pendingEffects_.front());
    pendingEffects_.erase(pendingEffects_.begin());
    // Going through preloadEffect puts the path back in preloadedEffects_, ready for another
    // handover. With two effects waiting, the first call returns true and the second, which loads
    // the last one, returns false.
    preloadEffect(path);
    return !pendingEffects_.empty();
}

int AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan,
                            float gain) {
    if (path.empty()) return 0;
    // NaN compares false everywhere; map it to the neutral value before clamping.
    pitch = pitch == pitch ? std::clamp(pitch, 0.25f, 4.0f) : 1.0f;
    pan = pan == pan ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    gain = gain == gain ? std::clamp(gain, 0.0f, 1.0f) : 1.0f;
    // A requested pitch of 10 arrives here as 4, and a pan of -3 as -1.
    return backend_->playEffect(path, loop, pitch, pan, gain);
}

void AudioEngine::stopAllEffects() {
    backend_->stopAllEffects();
}

}  // namespace vmq
