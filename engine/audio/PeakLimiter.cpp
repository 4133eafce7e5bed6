/*
 * Holds peaks at or below the ceiling by delaying the sound and lowering the gain before a loud
 * frame comes out. The least gain needed within the look-ahead window is released slowly, averaged
 * over the same window and applied to the oldest delayed frame. The rings and the sum carry over
 * between calls, so a stream can be cut into blocks of any size.
 */
#include "engine/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace vmq {

PeakLimiter::PeakLimiter(const Settings& settings)
    : channels_(std::max(1, settings.channels)),
      lookAhead_(
          std::max(1, static_cast<int>(std::lround(settings.lookAheadSeconds *
                                                   static_cast<float>(settings.sampleRate))))),
      ceiling_(settings.ceiling > 0 ? settings.ceiling : 1.0f),
      release_(1.0 - std::exp(-1.0 / std::max(1.0, double(settings.releaseSeconds) *
                                                       settings.sampleRate))),
      delayed_(static_cast<std::size_t>(lookAhead_) * static_cast<std::size_t>(channels_), 0.0f),
      needed_(static_cast<std::size_t>(lookAhead_), 1.0),
      held_(static_cast<std::size_t>(lookAhead_), 1.0),
      heldSum_(lookAhead_) {}

void PeakLimiter::process(float* samples, std::size_t frames) {
    const auto ring = static_cast<std::size_t>(lookAhead_);
    const auto channels = static_cast<std::size_t>(channels_);
    for (std::size_t f = 0; f < frames; ++f) {
        float* frame = samples + f * channels;
        float peak = 0.0f;
        for (int c = 0; c < channels_; ++c) peak = std::max(peak, std::fabs(frame[c]));
        // NaN or infinity from a broken source: silence rather than noise at the ceiling.
        const double need = !std::isfinite(peak) ? 0.0
                            : peak > ceiling_    ? static_cast<double>(ceiling_ / peak)
                                                 : 1.0;
        needed_[at_] = need;
        const double least = *std::min_element(needed_.begin(), needed_.end());
        // The gain drops at once but climbs back by a fraction of the gap per frame: with release_
        // at 0.01, 0.5 becomes 0.505.
        released_ = std::min(least, released_ + (1.0 - released_) * release_);
        heldSum_ += released_ - held_[at_];
        held_[at_] = released_;
        // With ceiling 1, a window of 4 and a lone peak of 2 after quiet sound, this average goes
        // 0.875, 0.75, 0.625, 0.5, and the peak leaves on that fourth frame at 1.
        const double g = std::min(1.0, heldSum_ / double(lookAhead_));

        float* slot = delayed_.data() + at_ * channels;
        // Saved first, because the output loop overwrites the same samples in place.
        std::copy(frame, frame + channels_, slot);
        const float* out = delayed_.data() + ((at_ + 1) % ring) * channels;
        for (int c = 0; c < channels_; ++c) {
            const float v =
                std::isfinite(out[c]) ? static_cast<float>(static_cast<double>(out[c]) * g) : 0.0f;
            // The sum above drifts by rounding only; the clamp is the guarantee.
            frame[c] = std::clamp(v, -ceiling_, ceiling_);
        }
        gain_ = float(g);
        at_ = (at_ + 1) % ring;
    }
}

}  // namespace vmq
