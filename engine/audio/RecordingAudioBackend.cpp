/*
 * Every request becomes an AudioCall at the end of calls_, and most also update a small model of
 * the device: held track, playing, paused and looping flags, and the set of loaded effects.
 * Nothing fails here, so each preload returns true. The queries at the end read either the list or
 * the effect set, so a test can check what was asked for and what state it led to.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include <fmt/format.h>
#include <algorithm>

namespace vmq {

std::string_view audioOpName(AudioOp op) {
    switch (op) {
        case AudioOp::PreloadMusic:
            return "preloadMusic";
        case AudioOp::ReleaseMusic:
            return "releaseMusic";
        case AudioOp::PlayMusic:
            return "playMusic";
        case AudioOp::StopMusic:
            return "stopMusic";
        case AudioOp::PauseMusic:
            return "pauseMusic";
        case AudioOp::ResumeMusic:
            return "resumeMusic";
        case AudioOp::PreloadEffect:
            return "preloadEffect";
        case AudioOp::PlayEffect:
            return "playEffect";
        case AudioOp::StopAllEffects:
            return "stopAllEffects";
    }
    // Reached only by a value that matches no enumerator. The switch has no default, so a compiler
    // can warn when a new op lacks its case.
    return "?";
}

std::string AudioCall::text() const {
    std::string line(audioOpName(op));
    if (!path.empty()) line += " " + path;
    // The d format prints the bool as 0 or 1; a plain {} would print true or false.
    if (op == AudioOp::PlayMusic) line += fmt::format(" loop={:d}", loop);
    if (op == AudioOp::PlayEffect) {
        line += fmt::format(" loop={:d} pitch={:g} pan={:g} gain={:g}", loop, pitch, pan, gain);
    }
    return line;
}

// Leaves loop, pitch, pan and gain at their defaults: playMusic patches loop afterwards through
// calls_.back(), and playEffect bypasses this method to fill in all fields.
void RecordingAudioBackend::record(AudioOp op, const std::string& path) {
    AudioCall call;
    call.op = op;
    call.path = path;
    calls_.push_back(std::move(call));
}

bool RecordingAudioBackend::preloadMusic(const std::string& path) {
    record(AudioOp::PreloadMusic, path);
    held_ = path;
    playing_ = paused_ = false;
    return true;
}

void RecordingAudioBackend::releaseMusic() {
    // Logged before held_ is cleared, otherwise the entry would lose the name of the released
    // track.
    record(AudioOp::ReleaseMusic, held_);
    held_.clear();
    playing_ = paused_ = false;
}

void RecordingAudioBackend::playMusic(bool loop) {
    record(AudioOp::PlayMusic, held_);
    calls_.back().loop = loop;
    // With no track held the call is still logged, but nothing counts as playing.
    playing_ = !held_.empty();
    paused_ = false;
    looping_ = loop;
}

void RecordingAudioBackend::stopMusic() {
    record(AudioOp::StopMusic, held_);
    playing_ = paused_ = false;
}

void RecordingAudioBackend::pauseMusic() {
    record(AudioOp::PauseMusic, held_);
    // Pausing while nothing plays leaves paused_ false. playing_ stays true through a pause, so
    // isMusicPlaying does too.
    paused_ = playing_;
}

void RecordingAudioBackend::resumeMusic() {
    record(AudioOp::ResumeMusic, held_);
    paused_ = false;
}

bool RecordingAudioBackend::preloadEffect(const std::string& path) {
    record(AudioOp::PreloadEffect, path);
    effects_.insert(path);
    return true;
}

int RecordingAudioBackend::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                      float gain) {
    AudioCall call{AudioOp::PlayEffect, path, loop, pitch, pan, gain};
    calls_.push_back(std::move(call));
    // Playing counts as loading, so isEffectLoaded is true afterwards even without a preload.
    effects_.insert(path);
    // Ids start at 1, which leaves 0 free to mean that nothing plays; clear() does not restart
    // them.
    return nextVoice_++;
}

void RecordingAudioBackend::stopAllEffects() {
    record(AudioOp::StopAllEffects, "");
}

std::vector<std::string> RecordingAudioBackend::lines() const {
    std::vector<std::string> out;
    out.reserve(calls_.size());
    for (const AudioCall& call : calls_) out.push_back(call.text());
    return out;
}

std::size_t RecordingAudioBackend::countOf(AudioOp op, std::string_view path) const {
    return static_cast<std::size_t>(
        std::count_if(calls_.begin(), calls_.end(), [&](const AudioCall& call) {
            return call.op == op && (path.empty() || call.path == path);
        }));
}

bool RecordingAudioBackend::isEffectLoaded(const std::string& path) const {
    return effects_.count(path) != 0;
}

}  // namespace vmq
