// Every sound decodes through the engine's SDL2_mixer backend, and the two music tracks are long
// enough to loop without wearing thin.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/SdlMixerAudioBackend.h"
#include "tests/assets/AssetManifest.h"

namespace {

TEST(Sounds, EveryEffectAndTrackDecodes) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string whyNot;
    auto audio = vmq::SdlMixerAudioBackend::create(&whyNot);
    if (!audio) GTEST_SKIP() << "no audio backend here: " << whyNot;
    int checked = 0;
    for (const auto& f : vmqtest::manifest().files) {
        if (f.kind != "mp3" && f.kind != "wav") continue;
        const std::string path = vmqtest::repoPath(f.path);
        EXPECT_TRUE(audio->preloadEffect(path)) << f.path << " does not decode as an effect";
        EXPECT_TRUE(audio->preloadMusic(path)) << f.path << " does not open as a music stream";
        ++checked;
    }
    EXPECT_EQ(checked, 13);
}

// mp3 frames at 128 kbit/s: a track of at least 60 s is at least 60 * 16000 bytes.
TEST(Sounds, MusicTracksLastAtLeastAMinute) {
    for (const char* track : {"res/audio/theme.mp3", "res/audio/gameMusic.mp3"}) {
        EXPECT_GE(vmqtest::readRepoFile(track).size(), 60u * 16000u) << track;
    }
}

}  // namespace
