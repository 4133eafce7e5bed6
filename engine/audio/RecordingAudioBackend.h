#pragma once
// A backend for tests: plays nothing, keeps the state a real device would have (the held track,
// playing, paused) and records every call in order, so a test can check what the game asked for.
//
//   auto& rec = AudioEngine::instance().installRecording();
//   ... run the game ...
//   EXPECT_EQ(rec.countOf(AudioOp::PlayEffect, "res/audio/jump.mp3"), 1);

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace vmq {

enum class AudioOp {
    PreloadMusic,
    ReleaseMusic,
    PlayMusic,
    StopMusic,
    PauseMusic,
    ResumeMusic,
    PreloadEffect,
    PlayEffect,
    StopAllEffects,
};

/// The op's name as printed by AudioCall::text(), e.g. "playEffect".
[[nodiscard]] std::string_view audioOpName(AudioOp op);

/// One recorded call. `path` is the track or effect it concerns (for ReleaseMusic, PlayMusic,
/// StopMusic, PauseMusic and ResumeMusic: the track held at that moment, "" if none); `loop`,
/// `pitch`, `pan`, `gain` are meaningful for PlayMusic (loop only) and PlayEffect.
struct AudioCall {
    AudioOp op = AudioOp::PlayEffect;
    std::string path;
    bool loop = false;
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;

    /// "playEffect res/audio/jump.mp3 loop=0 pitch=1 pan=0 gain=1", "stopMusic res/a.mp3", ...
    [[nodiscard]] std::string text() const;
};

class RecordingAudioBackend final : public AudioBackend {
  public:
    [[nodiscard]] std::string name() const override { return "recording"; }
    bool preloadMusic(const std::string& path) override;
    void releaseMusic() override;
    void playMusic(bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    [[nodiscard]] bool isMusicPlaying() const override { return playing_; }
    bool preloadEffect(const std::string& path) override;
    int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopAllEffects() override;

    /// Every call since construction or the last clear(), oldest first.
    [[nodiscard]] const std::vector<AudioCall>& calls() const { return calls_; }
    /// The calls as text lines (AudioCall::text), handy for EXPECT_THAT with ElementsAre.
    [[nodiscard]] std::vector<std::string> lines() const;
    /// Number of recorded calls of `op`; with a non-empty `path`, only those for that file.
    [[nodiscard]] std::size_t countOf(AudioOp op, std::string_view path = {}) const;
    /// Forgets the recorded calls; the device state (held track, playing) stays.
    void clear() { calls_.clear(); }

    /// The track currently loaded ("" when none).
    [[nodiscard]] const std::string& heldMusic() const { return held_; }
    [[nodiscard]] bool isMusicPaused() const { return paused_; }
    [[nodiscard]] bool isMusicLooping() const { return looping_; }
    [[nodiscard]] bool isEffectLoaded(const std::string& path) const;

  private:
    void record(AudioOp op, const std::string& path);

    std::vector<AudioCall> calls_;
    std::set<std::string> effects_;
    std::string held_;
    bool playing_ = false;
    bool paused_ = false;
    bool looping_ = false;
    int nextVoice_ = 1;
};

}  // namespace vmq
