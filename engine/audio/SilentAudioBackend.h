#pragma once
// The backend of a game without sound: no device, or a headless run. It still keeps the
// background-track state, so the game's logic (is music playing?) behaves as with sound.

#include "engine/audio/AudioBackend.h"

namespace vmq {

class SilentAudioBackend final : public AudioBackend {
  public:
    [[nodiscard]] std::string name() const override { return "silent"; }
    bool preloadMusic(const std::string& path) override;
    void releaseMusic() override;
    void playMusic(bool loop) override;
    void stopMusic() override;
    void pauseMusic() override {}
    void resumeMusic() override {}
    [[nodiscard]] bool isMusicPlaying() const override { return playing_; }
    bool preloadEffect(const std::string&) override { return true; }
    int playEffect(const std::string&, bool, float, float, float) override { return 0; }
    void stopAllEffects() override {}

  private:
    bool loaded_ = false;
    bool playing_ = false;
};

}  // namespace vmq
