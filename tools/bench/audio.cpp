// What the output limiter costs the audio thread: ten minutes of loud stereo sound at 44.1 kHz
// through PeakLimiter in the mixer's 1024-frame blocks, against the same blocks only copied.
// Fixed iterations, so the whole process's time (measured from outside) compares the two:
//   bench_audio --benchmark_filter=PeakLimiter   vs   bench_audio --benchmark_filter=BlockCopy

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/audio/PeakLimiter.h"

namespace {

constexpr int kRate = 44100;
constexpr int kBlock = 1024;  // frames, as SdlMixerAudioBackend opens the device
constexpr int kBlocks = 600 * kRate / kBlock;

/// Two tones that overlap past full scale half of the time, so the limiter works.
std::vector<float> loudBlock(int index) {
    std::vector<float> s(2 * kBlock);
    for (int f = 0; f < kBlock; ++f) {
        const double t = static_cast<double>(index * kBlock + f) / kRate;
        const double v = 0.7 * std::sin(2 * M_PI * 440 * t) +
                         (index % 2 ? 0.7 * std::sin(2 * M_PI * 660 * t) : 0.0);
        const auto left = 2 * static_cast<std::size_t>(f);
        s[left] = s[left + 1] = static_cast<float>(v);
    }
    return s;
}

void PeakLimiter(benchmark::State& state) {
    const std::vector<float> a = loudBlock(0), b = loudBlock(1);
    std::vector<float> out(a.size());
    vmq::PeakLimiter limiter({.channels = 2, .sampleRate = kRate});
    int i = 0;
    for ([[maybe_unused]] auto _ : state) {
        std::memcpy(out.data(), (i++ % 2 ? b : a).data(), out.size() * sizeof(float));
        limiter.process(out.data(), kBlock);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
}
BENCHMARK(PeakLimiter)->Iterations(kBlocks);

void BlockCopy(benchmark::State& state) {
    const std::vector<float> a = loudBlock(0), b = loudBlock(1);
    std::vector<float> out(a.size());
    int i = 0;
    for ([[maybe_unused]] auto _ : state) {
        std::memcpy(out.data(), (i++ % 2 ? b : a).data(), out.size() * sizeof(float));
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
}
BENCHMARK(BlockCopy)->Iterations(kBlocks);

}  // namespace

BENCHMARK_MAIN();
