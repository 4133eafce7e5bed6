/*
 * Checks which audio calls Music makes, by putting a recording backend into the shared AudioEngine
 * and reading back its calls and state. Since the engine is a singleton, separate Music objects
 * act on the same track, and the fixture shuts it down after each test.
 */
#include "core/Music.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"

namespace {

using ::testing::ElementsAre;
using vmq::AudioEngine;
using vmq::AudioOp;

class MusicTest : public ::testing::Test {
  protected:
    // Installed while the fixture is built, so it is in place before a test creates its Music and
    // catches the preloads.
    vmq::RecordingAudioBackend& rec = AudioEngine::instance().installRecording();
    ~MusicTest() override { AudioEngine::instance().shutdown(); }
};

TEST_F(MusicTest, BuildingPreloadsBothTracksAndEveryEffectButSuccess) {
    Music music;
    std::vector<std::string> preloads;
    for (const auto& c : rec.calls()) {
        if (c.op == AudioOp::PreloadMusic || c.op == AudioOp::PreloadEffect) {
            preloads.push_back(c.path);
        }
    }
    // ElementsAre checks the order as well as the names: tracks first, then effects.
    EXPECT_THAT(
        preloads,
        ElementsAre("res/audio/theme.mp3", "res/audio/gameMusic.mp3", "res/audio/jump.mp3",
                    "res/audio/XB13.wav", "res/audio/stick.mp3", "res/audio/men.wav",
                    "res/audio/dog.mp3", "res/audio/tntExplosion.mp3", "res/audio/coin2.mp3",
                    "res/audio/gay.wav", "res/audio/elder.wav", "res/audio/child.wav"));
}

TEST_F(MusicTest, BuildingSilencesThePlayingTrack) {
    Music menus;
    menus.setbgMusic(Music::kMenuTrack);
    ASSERT_TRUE(AudioEngine::instance().isBackgroundMusicPlaying());
    // Construction alone stops the track that `menus` started.
    Music level;
    EXPECT_FALSE(AudioEngine::instance().isBackgroundMusicPlaying());
}

TEST_F(MusicTest, TracksPlayLoopedAndUnknownNumbersOnlyStop) {
    Music music;
    music.setbgMusic(2);
    EXPECT_EQ(rec.heldMusic(), "res/audio/gameMusic.mp3");
    EXPECT_TRUE(rec.isMusicPlaying());
    EXPECT_TRUE(rec.isMusicLooping());
    music.setbgMusic(1);
    EXPECT_EQ(rec.heldMusic(), "res/audio/theme.mp3");
    // 3 names no track, so the theme stops and nothing replaces it.
    music.setbgMusic(3);
    EXPECT_FALSE(rec.isMusicPlaying());
    music.setbgMusic(1);
    music.stopMusic();
    EXPECT_FALSE(rec.isMusicPlaying());
    EXPECT_EQ(rec.heldMusic(), "res/audio/theme.mp3") << "stopping keeps the data";
}

TEST_F(MusicTest, EffectsPlayOnceByNumber) {
    Music music;
    // Drops the preload calls, leaving only what setEffect causes.
    rec.clear();
    music.setEffect(0);
    music.setEffect(12);
    EXPECT_EQ(rec.countOf(AudioOp::PlayEffect), 0u);
    music.setEffect(Music::kSuccess);
    music.setEffect(Music::kChild);
    EXPECT_THAT(rec.lines(),
                ElementsAre("playEffect res/audio/success.wav loop=0 pitch=1 pan=0 gain=1",
                            "playEffect res/audio/child.wav loop=0 pitch=1 pan=0 gain=1"));
}

}  // namespace
