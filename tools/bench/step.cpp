// Frame stepping cost headless: 2,000 nodes, each with a running repeat-forever sequence, and
// the allocations a warmed-up static scene makes per frame (there should be none).
//
//   bench_step

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveBy.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/RotateBy.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/asset/SpriteFrame.h"
#include "engine/asset/Texture.h"
#include "engine/backend/CountingRenderer.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

// Every allocation of the process is counted, so a benchmark can tell how many a frame makes.
namespace {
// Measures the cost of a director frame with running actions, with drawing, and with a scene where
// nothing moves. The replaced operator new adds to this counter, and stepScene takes the
// difference across its timed loop to report allocations per frame. It is atomic because any
// thread may allocate.
std::atomic<long long> g_allocations{0};
}
void* operator new(std::size_t n) {
    ++g_allocations;
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// GCC pairs free() with the library's operator new, not with the replacement above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

constexpr int kNodes = 2000;

vmq::RefPtr<vmq::Scene> buildScene(bool withActions) {
    auto tex = vmq::Texture::createBlank(64, 64, "blank");
    auto frame = vmq::SpriteFrame::create(tex);
    auto scene = vmq::Scene::create();
    for (int i = 0; i < kNodes; ++i) {
        auto s = vmq::Sprite::createWithSpriteFrame(frame);
        const int column = i % 50, row = i / 50;  // rows of 50 sprites
        s->setPosition(float(column) * 10, float(row) * 7);
        if (withActions) {
            s->runAction(vmq::RepeatForever::create(vmq::Sequence::create(
                {vmq::RotateBy::create(0.5f, 90), vmq::ScaleTo::create(0.3f, 1.5f),
                 vmq::MoveBy::create(0.2f, {5, 0}), vmq::ScaleTo::create(0.3f, 1.0f),
                 vmq::MoveBy::create(0.2f, {-5, 0})})));
        }
        scene->addChild(s);
    }
    return scene;
}

void stepScene(benchmark::State& state, bool withActions, bool draw) {
    auto& d = vmq::Director::instance();
    d.reset();
    vmq::CountingRenderer counting;
    d.setRenderer(draw ? &counting : nullptr);
    d.runWithScene(buildScene(withActions));
    for (int i = 0; i < 120; ++i) d.stepFrame(1.0f / 60);  // warm up
    const long long before = g_allocations.load();
    long long frames = 0;
    for ([[maybe_unused]] auto _ : state) {
        d.stepFrame(1.0f / 60);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(g_allocations.load() - before) / double(frames ? frames : 1));
    d.setRenderer(nullptr);
    d.reset();
}

void BM_StepActions(benchmark::State& state) {
    stepScene(state, true, false);
}
void BM_StepActionsAndDraw(benchmark::State& state) {
    stepScene(state, true, true);
}
void BM_StaticSceneFrame(benchmark::State& state) {
    stepScene(state, false, true);
}

BENCHMARK(BM_StepActions)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_StepActionsAndDraw)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_StaticSceneFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
