// Every sound decodes through the engine's SDL2_mixer backend (the manifest's and the
// interface's own), and the two music tracks are long enough to loop without wearing thin.

#include <gtest/gtest.h>

#include <cstdlib>

#include <SDL_mixer.h>

#include "core/UiSound.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/testing/ScopedEnv.h"
#include "tests/assets/AssetManifest.h"

namespace {

TEST(Sounds, EveryEffectAndTrackDecodes) {
    const auto driver = vmq::testing::ScopedEnv::unlessSet("SDL_AUDIODRIVER", "dummy");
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

// The interface's sounds are ours, not the manifest's: each one the game names decodes.
TEST(Sounds, EveryInterfaceSoundDecodes) {
    const auto driver = vmq::testing::ScopedEnv::unlessSet("SDL_AUDIODRIVER", "dummy");
    std::string whyNot;
    auto audio = vmq::SdlMixerAudioBackend::create(&whyNot);
    if (!audio) GTEST_SKIP() << "no audio backend here: " << whyNot;
    for (const UiSound s : uisound::kAll) {
        const char* file = uisound::path(s);
        EXPECT_TRUE(audio->preloadEffect(vmqtest::repoPath(file))) << file << " does not decode";
    }
}

// The menu and level tracks loop; at least a minute each so the loop does not wear thin.
TEST(Sounds, MusicTracksLastAtLeastAMinute) {
    const auto driver = vmq::testing::ScopedEnv::unlessSet("SDL_AUDIODRIVER", "dummy");
    std::string whyNot;
    auto audio = vmq::SdlMixerAudioBackend::create(&whyNot);  // opens the mixer
    if (!audio) GTEST_SKIP() << "no audio backend here: " << whyNot;
    for (const char* track : {"res/audio/theme.mp3", "res/audio/gameMusic.mp3"}) {
        Mix_Music* m = Mix_LoadMUS(vmqtest::repoPath(track).c_str());
        ASSERT_NE(m, nullptr) << track << ": " << Mix_GetError();
        EXPECT_GE(Mix_MusicDuration(m), 60.0) << track;
        Mix_FreeMusic(m);
    }
}

}  // namespace
