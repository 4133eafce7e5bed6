/*
 * Feeds synthetic stereo sound to a peak limiter and checks what comes out: the ceiling holds,
 * quiet sound passes unchanged after the look-ahead delay, the gain recovers after a peak, and
 * broken samples come out finite. `make` turns a function of time into interleaved samples, and
 * `process` overwrites them in place, so a test that compares input with output keeps its own
 * copy. A limiter carries sound and gain over from call to call, so each test, and each case of
 * the first one, starts with a new one.
 */
#include "engine/audio/PeakLimiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr float kCeiling = 0.891f;

vmq::PeakLimiter::Settings stereo() {
    return {.channels = 2, .sampleRate = kRate, .ceiling = kCeiling};
}

/// Interleaved stereo frames of `seconds`, both channels from `signal(t)` (right at 0.8 of it).
std::vector<float> make(double seconds, const std::function<double(double)>& signal) {
    std::vector<float> out;
    for (int i = 0; i < int(seconds * kRate); ++i) {
        const double v = signal(double(i) / kRate);
        out.push_back(float(v));
        // The quieter right channel makes swapped channels show up in a sample-by-sample
        // comparison.
        out.push_back(float(0.8 * v));
    }
    return out;
}

float peakOf(const std::vector<float>& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

TEST(PeakLimiter, NothingLeavesAboveTheCeilingAndTheGainNeverJumps) {
    struct Case {
        const char* what;
        std::function<double(double)> signal;
    };
    const Case cases[] = {
        {"two loud tones overlapping, peaks near 1.6",
         [](double t) {
             return 0.8 * std::sin(2 * M_PI * 440 * t) + 0.8 * std::sin(2 * M_PI * 660 * t);
         }},
        {"a lone spike of 4 in silence",
         [](double t) { return t >= 0.1 && t < 0.1 + 1.0 / kRate ? 4.0 : 0.0; }},
        {"a square wave at 3x full scale",
         [](double t) { return std::sin(2 * M_PI * 100 * t) >= 0 ? 3.0 : -3.0; }},
        {"a loud burst over a quiet bed",
         [](double t) {
             return 0.3 * std::sin(2 * M_PI * 220 * t) + (t > 0.2 && t < 0.25 ? 1.2 : 0.0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vmq::PeakLimiter limiter(stereo());
        std::vector<float> s = make(0.5, c.signal);
        const std::size_t frames = s.size() / 2;
        float previous = 1.0f, biggestStep = 0.0f;
        for (std::size_t f = 0; f < frames; ++f) {
            // One frame per call, so that `gain()` can be read after every frame. For the spike of
            // 4 the gain has to fall to 0.891 / 4, about 0.22: a drop of 0.78, or about 0.012 a
            // frame over 66 frames, where a sudden drop would fail the 1/60 limit.
            limiter.process(s.data() + 2 * f, 1);
            biggestStep = std::max(biggestStep, std::fabs(limiter.gain() - previous));
            previous = limiter.gain();
        }
        EXPECT_LE(peakOf(s), kCeiling);
        // The fall is spread over the look-ahead (66 frames): no step of more than its share.
        EXPECT_LE(biggestStep, 1.0f / 60.0f);
    }
}

TEST(PeakLimiter, SoundBelowTheCeilingPassesUntouchedOnlyDelayed) {
    vmq::PeakLimiter limiter(stereo());
    const std::vector<float> in =
        make(0.2, [](double t) { return 0.85 * std::sin(2 * M_PI * 440 * t); });
    std::vector<float> out = in;
    limiter.process(out.data(), out.size() / 2);
    // The latency counts frames, the buffer single samples: two to a frame.
    const std::size_t delay = std::size_t(limiter.latencyFrames()) * 2;
    ASSERT_GT(delay, 0u);
    for (std::size_t i = 0; i < delay; ++i) ASSERT_EQ(out[i], 0.0f) << i;
    // Exact equality holds only if the gain stays at exactly 1; 0.85 is just under the 0.891
    // ceiling.
    for (std::size_t i = delay; i < out.size(); ++i) ASSERT_EQ(out[i], in[i - delay]) << i;
}

TEST(PeakLimiter, TheGainComesBackAfterAPeakAndBlocksDoNotMatter) {
    auto signal = [](double t) {
        return (t > 0.05 && t < 0.06 ? 2.0 : 0.5) * std::sin(2 * M_PI * 300 * t);
    };
    vmq::PeakLimiter whole(stereo()), pieces(stereo());
    std::vector<float> a = make(0.6, signal), b = a;
    whole.process(a.data(), a.size() / 2);
    // The same sound in uneven blocks, as an audio callback hands it over.
    std::size_t at = 0;
    for (std::size_t block : {1u, 7u, 512u, 1024u, 33u}) {
        for (; at + block <= b.size() / 2; at += block) pieces.process(b.data() + 2 * at, block);
    }
    pieces.process(b.data() + 2 * at, b.size() / 2 - at);
    EXPECT_EQ(a, b);
    // Half a second after the peak (about six release times), the gain is back.
    EXPECT_GT(whole.gain(), 0.99f);
}

TEST(PeakLimiter, ABrokenSampleBecomesSilenceNotNoise) {
    vmq::PeakLimiter limiter(stereo());
    std::vector<float> s = make(0.05, [](double t) { return 0.5 * std::sin(2 * M_PI * 440 * t); });
    // Index 200 is the left sample of frame 100, and 401 the right sample of frame 200, so each
    // channel gets one bad value.
    s[200] = std::numeric_limits<float>::quiet_NaN();
    s[401] = std::numeric_limits<float>::infinity();
    limiter.process(s.data(), s.size() / 2);
    // This has to come before the peak check: `std::max(p, NaN)` keeps `p`, so `peakOf` would pass
    // over a NaN unnoticed.
    for (float v : s) ASSERT_TRUE(std::isfinite(v));
    EXPECT_LE(peakOf(s), kCeiling);
}

}  // namespace
