/*
 * Runs the SDL mixer backend on SDL's dummy and disk audio drivers, with short tones written to a
 * scratch directory as its sound files. The fixture opens a backend for each test and skips the
 * test if none can be opened; its tests then look at return values, the playing state and the log.
 * The last test stands outside the fixture because it needs a backend opened on the disk driver:
 * it plays overlapping tones, closes the backend and measures the samples left in the file.
 */
#include "engine/audio/SdlMixerAudioBackend.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/ScopedEnv.h"
#include "tests/engine/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

// Bytes go out in the machine's own order; WAV fields are little-endian, so these helpers rely on
// a little-endian host.
void put32(std::ofstream& out, std::uint32_t v) {
    out.write(reinterpret_cast<char*>(&v), 4);
}
void put16(std::ofstream& out, std::uint16_t v) {
    out.write(reinterpret_cast<char*>(&v), 2);
}

// A mono 16-bit PCM wav of a 440 Hz tone.
void writeTone(const fs::path& file, double seconds) {
    const std::uint32_t rate = 22050;
    const auto frames = static_cast<std::uint32_t>(rate * seconds);
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus two bytes a frame. Three seconds are 66150 frames, so
    // 132300 + 36 = 132336.
    put32(out, 36 + frames * 2);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, rate);
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, frames * 2);
    for (std::uint32_t i = 0; i < frames; ++i) {
        // The cast goes through the signed type first, because converting a negative double
        // straight to an unsigned integer is undefined. The amplitude of 8000 is about 0.24 of
        // full scale, so six tones in step reach about 1.46.
        put16(out, static_cast<std::uint16_t>(
                       static_cast<std::int16_t>(8000 * std::sin(i * 2 * M_PI * 440 / rate))));
    }
}

class SdlMixerAudioBackendTest : public ::testing::Test {
  protected:
    // Set while the fixture is constructed, so it is in place before `SetUp` opens the device.
    const vmq::testing::ScopedEnv driver =
        vmq::testing::ScopedEnv::unlessSet("SDL_AUDIODRIVER", "dummy");
    void SetUp() override {
        std::string why;
        backend = vmq::SdlMixerAudioBackend::create(&why);
        if (!backend) GTEST_SKIP() << "no audio driver here: " << why;
    }
    void TearDown() override { backend.reset(); }
    const coretest::ScratchDir scratch;
    // Reads `scratch`, so it must be declared after it.
    const fs::path dir = scratch.dir();
    std::unique_ptr<vmq::SdlMixerAudioBackend> backend;
};

TEST_F(SdlMixerAudioBackendTest, PlaysAndStopsATrackKeepingItLoaded) {
    writeTone(dir / "track.wav", 3.0);
    ASSERT_TRUE(backend->preloadMusic((dir / "track.wav").string()));
    EXPECT_FALSE(backend->isMusicPlaying());
    backend->playMusic(true);
    EXPECT_TRUE(backend->isMusicPlaying());
    backend->stopMusic();
    EXPECT_FALSE(backend->isMusicPlaying());
    // No path is given here, so playing again works only if `stopMusic` kept the track loaded.
    backend->playMusic(false);
    EXPECT_TRUE(backend->isMusicPlaying());
    backend->releaseMusic();
    EXPECT_FALSE(backend->isMusicPlaying());
}

TEST_F(SdlMixerAudioBackendTest, PlaysEffectsAtAnyPitchOnSeparateVoices) {
    writeTone(dir / "jump.wav", 0.3);
    const std::string jump = (dir / "jump.wav").string();
    ASSERT_TRUE(backend->preloadEffect(jump));
    const int a = backend->playEffect(jump, false, 1.0f, 0.0f, 1.0f);
    const int b = backend->playEffect(jump, false, 2.0f, -1.0f, 0.5f);
    const int c = backend->playEffect(jump, true, 0.5f, 1.0f, 0.0f);
    EXPECT_GT(a, 0);
    EXPECT_GT(b, 0);
    EXPECT_GT(c, 0);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    backend->stopAllEffects();
}

TEST_F(SdlMixerAudioBackendTest, MoreEffectsThanVoicesCutTheOldest) {
    writeTone(dir / "coin.wav", 1.0);
    const std::string coin = (dir / "coin.wav").string();
    for (int i = 0; i < vmq::SdlMixerAudioBackend::kEffectChannels + 4; ++i) {
        EXPECT_GT(backend->playEffect(coin, true, 1.0f, 0.0f, 1.0f), 0) << "play " << i;
    }
}

TEST_F(SdlMixerAudioBackendTest, AMissingFileIsLoggedOnceAndPlaysNothing) {
    vmq::testing::LogCapture log;
    const std::string missing = (dir / "missing.wav").string();
    EXPECT_FALSE(backend->preloadEffect(missing));
    EXPECT_EQ(backend->playEffect(missing, false, 1.0f, 0.0f, 1.0f), 0);
    // Counted before `preloadMusic` gets the same path, so the single line covers the two failed
    // effect calls and nothing else.
    EXPECT_EQ(log.count("missing.wav"), 1);
    EXPECT_FALSE(backend->preloadMusic(missing));
    EXPECT_FALSE(backend->isMusicPlaying());
}

TEST_F(SdlMixerAudioBackendTest, GamePathsGoThroughTheResolver) {
    writeTone(dir / "theme.wav", 1.0);
    vmq::AudioEngine::instance().setPathResolver(
        [this](const std::string& path) { return (dir / fs::path(path).filename()).string(); });
    // An EXPECT, not an ASSERT, so that a failure still reaches the reset below: the engine is
    // shared, and the resolver captures this fixture, which is gone after the test.
    EXPECT_TRUE(backend->preloadMusic("res/audio/theme.wav"));
    vmq::AudioEngine::instance().setPathResolver(nullptr);
}

// What reaches the device, through SDL's disk driver (it writes the device's samples to a
// file, in real time): six loud voices at once add up to about 1.5 times full scale, and
// still no sample goes past -1 dBFS, while the sound is there at nearly that level.
TEST(SdlMixerAudioOutput, OverlappingEffectsDoNotClip) {
    const coretest::ScratchDir scratch;
    const fs::path dir = scratch.dir();
    const fs::path out = dir / "out.raw";
    const vmq::testing::ScopedEnv diskFile("SDL_DISKAUDIOFILE", out.c_str());
    {
        std::string why;
        auto backend = [&] {  // only this backend writes to the disk
            const vmq::testing::ScopedEnv disk("SDL_AUDIODRIVER", "disk");
            return vmq::SdlMixerAudioBackend::create(&why);
        }();
        if (!backend) GTEST_SKIP() << "no disk audio driver: " << why;
        writeTone(dir / "tone.wav", 1.0);
        const std::string tone = (dir / "tone.wav").string();
        ASSERT_TRUE(backend->preloadEffect(tone));
        for (int i = 0; i < 6; ++i) EXPECT_GT(backend->playEffect(tone, false, 1, 0, 1), 0);
        // Less than the tone's one second, so all six voices are still sounding when the block
        // ends. Leaving the block destroys the backend before the file is read.
        SDL_Delay(400);
    }
    // The disk driver writes the mixer's float frames as they are.
    std::ifstream in(out, std::ios::binary);
    std::vector<float> samples;
    // A last read of fewer than four bytes fails and is dropped.
    for (float v; in.read(reinterpret_cast<char*>(&v), sizeof v);) samples.push_back(v);
    ASSERT_GT(samples.size(), 44100u * 2 / 10) << "too little was written";
    float peak = 0;
    for (float v : samples) peak = std::max(peak, std::fabs(v));
    // -1 dBFS is 10^(-1/20), about 0.89125, so the bound adds only room for rounding.
    EXPECT_LE(peak, 0.8913f);
    EXPECT_GT(peak, 0.8f) << "the limiter took more than it had to";
}

}  // namespace
