// Level play speed, headless: how fast a level runs against real time, and how long building
// a level scene takes from its file to the first frame. Uses the busy fixture level (every
// kind of object at once).

#include <benchmark/benchmark.h>

#include <string>

#include "core/MemorySaveStore.h"
#include "core/SaveStore.h"
#include "engine/asset/FileUtils.h"
#include "engine/director/Director.h"
#include "engine/testing/HeadlessApp.h"
#include "level/GameFunc.h"

namespace {

constexpr int kBusyStage = 7;

struct Setup {
    vmq::testing::HeadlessApp app;
    MemorySaveStore store;
    Setup() {
        setCurrentSaveStore(&store);
        GameFunc::setRandomSeed(7);
        vmq::FileUtils::instance().addSearchPath(
            std::string(VMQ_SOURCE_DIR) + "/tests/game/level/fixtures", true);
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

// Ten minutes of game time on a level (the busy fixture, and the game's own finale), taps
// every 0.7 s so the character keeps moving while it lives.
void BM_TenMinutesOfPlay(benchmark::State& state) {
    Setup& s = setup();
    const int stage = static_cast<int>(state.range(0));
    for ([[maybe_unused]] auto _ : state) {
        vmq::RefPtr<vmq::Scene> scene = GameFunc::createSceneForStage(stage);
        vmq::Director::instance().pushScene(scene);
        constexpr int kFrames = 600 * 60;
        for (int f = 0; f < kFrames; ++f) {
            if (f % 42 == 0) s.app.tap(270, 150);
            s.app.advance(1.0 / 60);
        }
        vmq::Director::instance().popScene();
        s.app.advance(1.0 / 60);
    }
    state.counters["x_real_time"] = benchmark::Counter(
        600.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TenMinutesOfPlay)
    ->Arg(kBusyStage)
    ->Arg(48)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// From the level file to the first frame drawn.
void BM_BuildToFirstFrame(benchmark::State& state) {
    Setup& s = setup();
    for ([[maybe_unused]] auto _ : state) {
        vmq::RefPtr<vmq::Scene> scene = GameFunc::createSceneForStage(kBusyStage);
        vmq::Director::instance().pushScene(scene);
        s.app.advance(1.0 / 60);
        state.PauseTiming();
        vmq::Director::instance().popScene();
        s.app.advance(1.0 / 60);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
