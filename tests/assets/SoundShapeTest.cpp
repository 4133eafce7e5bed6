// What the sounds sound like through the game's own decoder (SDL2_mixer, as the engine's audio
// backend opens it): the music tracks join their loop with no pause and no click, and the four
// reaction sounds are voiced (many partials, no ticks) rather than bare oscillators.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <mutex>
#include <numeric>
#include <string>
#include <vector>

#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/testing/ScopedEnv.h"
#include "tests/assets/AssetManifest.h"

namespace {

constexpr double kRate = 44100.0;

std::unique_ptr<vmq::SdlMixerAudioBackend> openMixer() {
    const auto driver = vmq::testing::ScopedEnv::unlessSet("SDL_AUDIODRIVER", "dummy");
    std::string whyNot;
    auto audio = vmq::SdlMixerAudioBackend::create(&whyNot);
    if (!audio) ADD_FAILURE() << "no audio backend: " << whyNot;
    return audio;
}

/// The left channel of the mixed output (in place of the backend's limiter), as -1..1.
struct Capture {
    std::mutex lock;
    std::vector<float> samples;
    static void hook(void* self, Uint8* stream, int len) {
        auto* c = static_cast<Capture*>(self);
        const auto* s = reinterpret_cast<const float*>(stream);  // the mixer mixes in float
        std::lock_guard<std::mutex> g(c->lock);
        const int n = len / int(sizeof(float));
        for (int i = 0; i + 1 < n; i += 2) c->samples.push_back(s[i]);
    }
};

/// Decoded effect as the game plays it (Mix_LoadWAV, the backend's effect loader), left channel.
std::vector<float> decodeEffect(const std::string& path) {
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        ADD_FAILURE() << path << ": " << Mix_GetError();
        return {};
    }
    const auto* s = reinterpret_cast<const float*>(chunk->abuf);
    std::vector<float> out;
    for (Uint32 i = 0; i + 1 < chunk->alen / sizeof(float); i += 2) out.push_back(s[i]);
    Mix_FreeChunk(chunk);
    return out;
}

double rms(const float* x, size_t n) {
    double e = 0;
    for (size_t i = 0; i < n; ++i) e += static_cast<double>(x[i]) * static_cast<double>(x[i]);
    return std::sqrt(e / static_cast<double>(std::max<size_t>(n, 1)));
}

/// Power spectrum of a Hann-windowed frame (n a power of two).
std::vector<double> spectrum(const float* x, size_t n) {
    std::vector<std::complex<double>> a(n);
    for (size_t i = 0; i < n; ++i) {
        a[i] =
            static_cast<double>(x[i]) *
            (0.5 - 0.5 * std::cos(2 * M_PI * static_cast<double>(i) / static_cast<double>(n - 1)));
    }
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2 * M_PI / double(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wk = 1;
            for (size_t k = 0; k < len / 2; ++k, wk *= w) {
                const auto u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
    std::vector<double> p(n / 2);
    for (size_t k = 0; k < n / 2; ++k) p[k] = std::norm(a[k]);
    return p;
}

// The looped track is played from 0.3 s before its end, as Mix_PlayMusic loops it, and the
// mixer's output is captured across the loop point: no stretch of more than 5 ms falls below
// -40 dB of the track's level, and the sample steps at the joint are no larger than the
// music's own steps around it.
TEST(SoundShape, MusicLoopJointHasNoGapAndNoClick) {
    auto audio = openMixer();
    if (!audio) return;
    for (const char* track : {"res/audio/theme.mp3", "res/audio/gameMusic.mp3"}) {
        SCOPED_TRACE(track);
        const std::vector<float> whole = decodeEffect(vmqtest::repoPath(track));
        ASSERT_GT(whole.size(), size_t(kRate));
        const double level = rms(whole.data(), whole.size());

        Mix_Music* music = Mix_LoadMUS(vmqtest::repoPath(track).c_str());
        ASSERT_NE(music, nullptr) << Mix_GetError();
        const double lead = 0.3;
        const double start = double(whole.size()) / kRate - lead;
        Capture cap;
        Mix_SetPostMix(&Capture::hook, &cap);
        ASSERT_EQ(Mix_FadeInMusicPos(music, -1, 0, start), 0) << Mix_GetError();
        for (int waited = 0; waited < 5000; waited += 20) {
            SDL_Delay(20);
            std::lock_guard<std::mutex> g(cap.lock);
            if (cap.samples.size() > size_t(kRate * (lead + 0.5))) break;
        }
        Mix_HaltMusic();
        Mix_SetPostMix(nullptr, nullptr);
        Mix_FreeMusic(music);

        std::vector<float> got;
        {
            std::lock_guard<std::mutex> g(cap.lock);
            got = cap.samples;
        }
        // The stream starts at the first sound after the silent blocks before play began.
        const auto first =
            std::find_if(got.begin(), got.end(), [](float s) { return std::fabs(s) > 1e-4f; });
        ASSERT_NE(first, got.end()) << "nothing played";
        got.erase(got.begin(), first);
        ASSERT_GT(got.size(), size_t(kRate * (lead + 0.3))) << "too little was captured";
        got.resize(size_t(kRate * (lead + 0.3)));

        const size_t win = size_t(kRate / 1000);  // 1 ms
        int quiet = 0, longest = 0;
        for (size_t i = 0; i + win <= got.size(); i += win) {
            quiet = rms(&got[i], win) < level * 0.01 ? quiet + 1 : 0;
            longest = std::max(longest, quiet);
        }
        EXPECT_LE(longest, 5) << "a " << longest << " ms pause in the loop";

        // The joint lies `lead` seconds in (give or take the seek): no sample step within
        // 10 ms of it is larger than the largest step anywhere in the track's own music.
        const size_t joint = size_t(lead * kRate), near = size_t(0.01 * kRate);
        float atJoint = 0, inMusic = 0;
        for (size_t i = joint - near; i < joint + near; ++i) {
            atJoint = std::max(atJoint, std::fabs(got[i + 1] - got[i]));
        }
        for (size_t i = 0; i + 1 < whole.size(); ++i) {
            inMusic = std::max(inMusic, std::fabs(whole[i + 1] - whole[i]));
        }
        EXPECT_LE(atJoint, inMusic) << "a click at the loop point";
    }
}

// A reaction is a voice or an instrument: in the loud 93 ms frames at least four partials
// stand within 30 dB of the strongest (a median) and no single partial carries 95 % of the
// sound (a sine or a triangle wave does); its pitch lives as a voice's does (glides and
// vibrato: from one loud frame to the next, 10 ms on, the strongest partial moves by 0.15 to
// 4 % in at least 40 % of the steps, where held oscillator notes stand still and then jump), and
// nothing ticks: no 6 ms frame has more than -30 dB of its energy above 12 kHz, where neither the
// voices nor the plucks reach.
TEST(SoundShape, ReactionSoundsAreVoicedWithoutTicks) {
    auto audio = openMixer();
    if (!audio) return;
    for (const char* file : {"res/audio/success.wav", "res/audio/child.wav", "res/audio/elder.wav",
                             "res/audio/gay.wav"}) {
        SCOPED_TRACE(file);
        const std::vector<float> x = decodeEffect(vmqtest::repoPath(file));
        ASSERT_GT(x.size(), size_t(kRate / 4));
        const double level = rms(x.data(), x.size());

        std::vector<int> partials;
        double worstShare = 0;
        for (size_t i = 0; i + 4096 <= x.size(); i += 1024) {
            if (rms(&x[i], 4096) < level * 0.5) continue;
            const std::vector<double> p = spectrum(&x[i], 4096);
            const double top = *std::max_element(p.begin(), p.end());
            const size_t k0 = size_t(std::max_element(p.begin(), p.end()) - p.begin());
            int peaks = 0;
            for (size_t k = 4; k + 4 < p.size(); ++k) {
                if (p[k] > top * 1e-3 && p[k] == *std::max_element(&p[k - 4], &p[k + 5])) ++peaks;
            }
            partials.push_back(peaks);
            double near = 0;
            for (size_t k = k0 > 4 ? k0 - 4 : 0; k <= k0 + 4 && k < p.size(); ++k) near += p[k];
            worstShare = std::max(worstShare, near / std::accumulate(p.begin(), p.end(), 0.0));
        }
        ASSERT_FALSE(partials.empty());
        const auto middle = static_cast<std::ptrdiff_t>(partials.size() / 2);
        std::nth_element(partials.begin(), partials.begin() + middle, partials.end());
        EXPECT_GE(partials[partials.size() / 2], 4) << "too few partials: a bare tone";
        EXPECT_LT(worstShare, 0.95) << "one partial carries the sound: a bare oscillator";

        std::vector<double> peaks;  // frequency of the strongest partial, 0 in quiet frames
        for (size_t i = 0; i + 4096 <= x.size(); i += 441) {
            if (rms(&x[i], 4096) < level * 0.5) {
                peaks.push_back(0);
                continue;
            }
            const std::vector<double> p = spectrum(&x[i], 4096);
            size_t k = 1;
            for (size_t j = 1; j + 1 < p.size(); ++j) {
                if (p[j] > p[k]) k = j;
            }
            const double a = std::log(p[k - 1] + 1e-20), b = std::log(p[k] + 1e-20),
                         c = std::log(p[k + 1] + 1e-20);
            const double d = 0.5 * (a - c) / (a - 2 * b + c);
            peaks.push_back((double(k) + d) * kRate / 4096);
        }
        int steps = 0, living = 0;
        for (size_t i = 0; i + 1 < peaks.size(); ++i) {
            if (peaks[i] <= 0 || peaks[i + 1] <= 0) continue;
            const double change = std::fabs(peaks[i + 1] / peaks[i] - 1);
            ++steps;
            living += change > 0.0015 && change < 0.04;
        }
        ASSERT_GT(steps, 20);
        EXPECT_GE(double(living) / steps, 0.4) << "the pitch stands still between steps: " << living
                                               << " of " << steps << " steps move";

        double worstTop = -100;
        for (size_t i = 0; i + 256 <= x.size(); i += 128) {
            if (rms(&x[i], 256) < 1e-3) continue;
            const std::vector<double> p = spectrum(&x[i], 256);
            const size_t from = size_t(12000.0 / kRate * 256);
            const double hi = std::accumulate(p.begin() + from, p.end(), 0.0);
            const double all = std::accumulate(p.begin(), p.end(), 0.0);
            worstTop = std::max(worstTop, 10 * std::log10(hi / all + 1e-12));
        }
        EXPECT_LT(worstTop, -30.0) << "a tick: energy above 12 kHz";
    }
}

}  // namespace
