/*
 * Drives the shared AudioEngine and checks which calls reach its backend. Most tests install a
 * recording backend, act on the engine, and compare the recorded lines with the engine's own
 * answers. The engine holds one music track at a time, so loading another releases the first, and
 * that rule explains most expectations here. The AudioEngineDevice tests instead cover the change
 * from one backend to another: silent running, replacement, and opening a device after sounds were
 * already asked for. As the engine outlives each test, every test ends with a shutdown.
 */
#include "engine/audio/AudioEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/testing/LogCapture.h"

namespace {

using ::testing::ElementsAre;
using vmq::AudioEngine;
using vmq::AudioOp;
using vmq::RecordingAudioBackend;

constexpr const char* kTheme = "res/audio/theme.mp3";
constexpr const char* kLevel = "res/audio/gameMusic.mp3";

// rec is initialised from audio, so the two must stay in this order. Each test gets a recording
// backend of its own, with an empty call list.
class AudioEngineTest : public ::testing::Test {
  protected:
    AudioEngine& audio = AudioEngine::instance();
    RecordingAudioBackend& rec = audio.installRecording();
    ~AudioEngineTest() override { audio.shutdown(); }
};

TEST_F(AudioEngineTest, PreloadingAnotherTrackReleasesTheHeldOneAndItsMusicStops) {
    audio.preloadBackgroundMusic(kTheme);
    audio.playBackgroundMusic(kTheme, true);
    ASSERT_TRUE(audio.isBackgroundMusicPlaying());

    audio.preloadBackgroundMusic(kLevel);

    // The music stops because its track is gone; the expected lines below contain no stop call.
    // They also fix the order: the old track is released before the new one is loaded, so two are
    // never held together.
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.heldBackgroundMusic(), kLevel);
    EXPECT_THAT(
        rec.lines(),
        ElementsAre("preloadMusic res/audio/theme.mp3", "playMusic res/audio/theme.mp3 loop=1",
                    "releaseMusic res/audio/theme.mp3", "preloadMusic res/audio/gameMusic.mp3"));
}

TEST_F(AudioEngineTest, PreloadingTheHeldTrackAgainKeepsItPlaying) {
    audio.playBackgroundMusic(kTheme, true);
    // Clearing drops the load and play calls from the setup, so the empty list below speaks for
    // the second preload alone.
    rec.clear();
    audio.preloadBackgroundMusic(kTheme);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(rec.calls().empty());
}

// The game's sound handle preloads both tracks when it is built, then asks for a track: the
// second preload silences the first, and playing the first again loads it back.
TEST_F(AudioEngineTest, BuildingTheSoundHandleThenChoosingATrack) {
    // The level track plays, the theme's preload releases it, and the next preload releases the
    // theme. The level track is held again at the end, but nobody has started it, so nothing
    // plays.
    audio.playBackgroundMusic(kLevel, true);
    audio.preloadBackgroundMusic(kTheme);
    audio.preloadBackgroundMusic(kLevel);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    rec.clear();
    // False at this point, so no stop call shows up in the expected lines.
    if (audio.isBackgroundMusicPlaying()) audio.stopBackgroundMusic();
    audio.playBackgroundMusic(kTheme, true);

    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(rec.isMusicLooping());
    EXPECT_THAT(rec.lines(), ElementsAre("releaseMusic res/audio/gameMusic.mp3",
                                         "preloadMusic res/audio/theme.mp3",
                                         "playMusic res/audio/theme.mp3 loop=1"));
}

TEST_F(AudioEngineTest, StopKeepsTheTrackLoadedSoItRestartsWithoutLoading) {
    audio.playBackgroundMusic(kLevel, true);
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // Stopping is not releasing: the backend still holds the track.
    EXPECT_EQ(rec.heldMusic(), kLevel);

    audio.playBackgroundMusic(kLevel, true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    // Two plays but a single load show that the restart used the held track.
    EXPECT_EQ(rec.countOf(AudioOp::PreloadMusic), 1u);
    EXPECT_EQ(rec.countOf(AudioOp::PlayMusic, kLevel), 2u);
}

// isBackgroundMusicPlaying tells whether a track has been started and not stopped, not whether it
// can be heard. Code that needs to know about a pause cannot learn it from that call.
TEST_F(AudioEngineTest, PausedMusicStillCountsAsPlayingAndResumes) {
    audio.playBackgroundMusic(kTheme, true);
    audio.pauseBackgroundMusic();
    EXPECT_TRUE(rec.isMusicPaused());
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(rec.isMusicPaused());
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, MusicCallsWithoutATrackDoNothing) {
    audio.stopBackgroundMusic();
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.preloadBackgroundMusic("");
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // None of the calls above may reach the backend when no track is held.
    EXPECT_TRUE(rec.calls().empty());
}

TEST_F(AudioEngineTest, EffectsAreForwardedWithTheirSettings) {
    audio.preloadEffect("res/audio/jump.mp3");
    const int voice = audio.playEffect("res/audio/jump.mp3", false, 1.0f, 0.0f, 1.0f);
    // A started effect gets a positive voice number; the silent backend answers 0 instead.
    EXPECT_GT(voice, 0);
    EXPECT_TRUE(rec.isEffectLoaded("res/audio/jump.mp3"));
    EXPECT_THAT(rec.lines(),
                ElementsAre("preloadEffect res/audio/jump.mp3",
                            "playEffect res/audio/jump.mp3 loop=0 pitch=1 pan=0 gain=1"));
}

// The first row of fields is what the caller passes, the second what the backend must receive.
struct EffectSettings {
    float pitch, pan, gain;
    float wantPitch, wantPan, wantGain;
};

TEST_F(AudioEngineTest, EffectSettingsOutsideTheirRangeAreClamped) {
    // NaN compares false with both ends of a range, so an ordinary clamp can let it through; it
    // has to be replaced by the neutral values 1, 0 and 1.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The limits are 0.25 to 4 for pitch, -1 to 1 for pan and 0 to 1 for gain. In the third case
    // 10, -3 and 7 become 4, -1 and 1.
    const EffectSettings cases[] = {
        {1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f},    {2.0f, -0.5f, 0.25f, 2.0f, -0.5f, 0.25f},
        {10.0f, -3.0f, 7.0f, 4.0f, -1.0f, 1.0f}, {0.0f, 3.0f, -1.0f, 0.25f, 1.0f, 0.0f},
        {nan, nan, nan, 1.0f, 0.0f, 1.0f},
    };
    for (const EffectSettings& c : cases) {
        // Each case starts from an empty list, so calls()[0] belongs to it.
        rec.clear();
        audio.playEffect("res/audio/stick.mp3", true, c.pitch, c.pan, c.gain);
        ASSERT_EQ(rec.calls().size(), 1u);
        const vmq::AudioCall& call = rec.calls()[0];
        EXPECT_TRUE(call.loop);
        EXPECT_FLOAT_EQ(call.pitch, c.wantPitch);
        EXPECT_FLOAT_EQ(call.pan, c.wantPan);
        EXPECT_FLOAT_EQ(call.gain, c.wantGain);
    }
}

TEST(AudioEngineDevice, HeadlessRunsSilentWithOneLogLine) {
    vmq::testing::LogCapture log;
    AudioEngine& audio = AudioEngine::instance();
    // The argument asks for headless running; false means that no device was opened, which is not
    // an error here.
    EXPECT_FALSE(audio.startDevice(true));
    EXPECT_EQ(audio.backend().name(), "silent");
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.count("runs silent"), 1);

    // Silent still answers the game's questions the way a device would.
    audio.playBackgroundMusic(kTheme, true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    // The rule of one held track applies without a device too: loading another one ends the music.
    audio.preloadBackgroundMusic(kLevel);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // 0 means that no voice was started.
    EXPECT_EQ(audio.playEffect("res/audio/jump.mp3"), 0);
    audio.shutdown();
}

TEST(AudioEngineDevice, ReplacingTheBackendForgetsTheHeldTrack) {
    AudioEngine& audio = AudioEngine::instance();
    audio.installRecording();
    audio.playBackgroundMusic(kTheme, true);
    // The second install takes the first backend's place, so only the new reference is used from
    // here on.
    RecordingAudioBackend& fresh = audio.installRecording();
    EXPECT_EQ(audio.heldBackgroundMusic(), "");
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic(kTheme, true);
    // Were the old track still counted as held, play would skip the load, and the new backend
    // would be told to play something it never loaded.
    EXPECT_EQ(fresh.countOf(AudioOp::PreloadMusic, kTheme), 1u);
    audio.shutdown();
}

TEST(AudioEngineDevice, ATrackAskedForBeforeTheDeviceOpensGoesOnOnIt) {
    // A window opens the device after its first frame; the title asked for its music before.
    // The tests run from the repository with SDL's dummy audio driver.
    constexpr const char* kTrack = "res/audio/child.wav";
    struct Case {
        bool play;
        bool pause;
    };
    // The three cases are a track that was playing, one that was playing and then paused, and one
    // that was only loaded.
    for (const Case c : {Case{true, false}, Case{true, true}, Case{false, false}}) {
        AudioEngine& audio = AudioEngine::instance();
        // Clears what an earlier test or turn of the loop left in the engine, so that the requests
        // below come before any device.
        audio.shutdown();
        if (c.play) {
            audio.playBackgroundMusic(kTrack, true);
        } else {
            audio.preloadBackgroundMusic(kTrack);
        }
        if (c.pause) audio.pauseBackgroundMusic();
        // The skip leaves the whole test, not just this turn of the loop, since a machine without
        // a device would fail each case.
        if (!audio.startDevice(false)) GTEST_SKIP() << "no audio device here";
        EXPECT_NE(audio.backend().name(), "silent");
        // The request made before the device opened must survive the change of backend, unlike the
        // replacement by a recording backend above.
        EXPECT_EQ(audio.heldBackgroundMusic(), kTrack) << c.play << c.pause;
        // Paused counts as playing, as before the device opened.
        EXPECT_EQ(audio.isBackgroundMusicPlaying(), c.play) << c.play << c.pause;
        audio.shutdown();
    }
}

TEST(AudioEngineDevice, EffectsPreloadedBeforeTheDeviceOpensLoadAgainOneAtATime) {
    AudioEngine& audio = AudioEngine::instance();
    audio.shutdown();
    audio.preloadEffect("res/audio/child.wav");
    audio.preloadEffect("res/audio/elder.wav");
    audio.preloadEffect("res/audio/child.wav");  // asked twice, loaded once
    if (!audio.startDevice(false)) GTEST_SKIP() << "no audio device here";
    // Each call loads one waiting effect and tells whether more remain. Two different files are
    // waiting, so the first call returns true, the second loads the last one and returns false,
    // and the third finds nothing to do. Loading singly lets a caller spread the work over frames.
    EXPECT_TRUE(audio.preloadPendingEffect());
    EXPECT_FALSE(audio.preloadPendingEffect());
    EXPECT_FALSE(audio.preloadPendingEffect());
    audio.shutdown();
    // The call may also be made after a shutdown, when there is nothing left to load.
    EXPECT_FALSE(audio.preloadPendingEffect());
}

}  // namespace
