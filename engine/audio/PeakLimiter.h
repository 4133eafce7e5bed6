#pragma once
// A look-ahead peak limiter for the mixed output: no sample leaves it above the ceiling, and the
// gain never jumps: it ramps down over the look-ahead before a peak arrives and comes back up
// with the release. Below the ceiling the sound passes untouched, only delayed by the
// look-ahead. The channels of a frame share one gain, so the stereo picture does not move.
//
//   vmq::PeakLimiter limiter({.channels = 2, .sampleRate = 44100});
//   limiter.process(samples, frames);   // interleaved float, in place
//
// How: each frame's needed gain (ceiling / peak, at most 1) is taken as the least over the
// last `lookAhead` frames, slowed on its way back up by the release, then averaged over
// `lookAhead` frames; the output is the input delayed by lookAhead - 1 frames times that gain.
// Every averaged value covers the delayed frame, so the gain is at or below what that frame
// needs.
//
// Not thread-safe: one audio thread calls process().

#include <cstddef>
#include <vector>

namespace vmq {

class PeakLimiter {
  public:
    struct Settings {
        int channels = 2;
        int sampleRate = 44100;
        /// Largest magnitude that leaves, linear (0.891 = -1 dBFS, headroom for converters).
        float ceiling = 0.891f;
        /// How far ahead a peak is seen: the gain's fall time and the added latency.
        float lookAheadSeconds = 0.0015f;
        /// Time constant of the gain's return to 1 after a peak.
        float releaseSeconds = 0.08f;
    };

    explicit PeakLimiter(const Settings& settings);

    /// Limits `frames` interleaved frames in place.
    void process(float* samples, std::size_t frames);
    /// The gain applied to the last frame out (1: untouched).
    [[nodiscard]] float gain() const { return gain_; }
    /// Frames from a sample going in to it coming out.
    [[nodiscard]] int latencyFrames() const { return lookAhead_ - 1; }

  private:
    int channels_;
    int lookAhead_;
    float ceiling_;
    double release_;              // share of the way back to 1 per frame
    std::vector<float> delayed_;  // lookAhead_ frames, a ring
    std::vector<double> needed_;  // each frame's needed gain, a ring of lookAhead_
    std::vector<double> held_;    // the released gain, a ring of lookAhead_ (averaged)
    double heldSum_;
    double released_ = 1.0;
    std::size_t at_ = 0;
    float gain_ = 1.0f;
};

}  // namespace vmq
