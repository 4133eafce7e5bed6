// Frame cost of a scripted tour of every screen, headless, each frame drawn into an offscreen
// surface of 540 × 304 pixels, the design size (the window opens at a whole multiple of it).
// Prints the main thread's CPU time per frame: the slowest frame (with its game time), the 99th
// percentile and the mean.
//
//   menus_frame_tour RES_ROOT SCRIPT DATA_DIR
//
// SCRIPT is an input script (docs/formats.md) played from the title screen; the run lasts until
// 2 s after its last event. A measuring tool, not a test: the figures depend on the machine.

#include <fmt/format.h>
#include <time.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "app/GameAppDelegate.h"
#include "app/InputScript.h"
#include "engine/asset/FileUtils.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backend/SurfaceRenderer.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/store/KeyValueStore.h"
#include "platform/JniUtil.h"

namespace {

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        fmt::print(stderr, "usage: {} RES_ROOT SCRIPT DATA_DIR\n", argv[0]);
        return 2;
    }
    std::string error;
    std::optional<InputScript> script = InputScript::load(argv[2], error);
    if (!script) {
        fmt::print(stderr, "{}\n", error);
        return 2;
    }
    vmq::setLogLevel(vmq::LogLevel::Warning);
    vmq::FileUtils::instance().setResourceRoot(argv[1]);
    std::filesystem::remove_all(argv[3]);
    vmq::KeyValueStore::instance().open(
        vmq::KeyValueStore::defaultPath(std::filesystem::path(argv[3])));
    vmq::AudioEngine::instance().startDevice(true);
    JniUtil::useDesktopHost(argv[3], [] { vmq::Director::instance().end(); });

    vmq::Director& d = vmq::Director::instance();
    d.setFrameSize(540, 304);
    vmq::SurfaceRenderer surface(540, 304);
    if (!surface.ok()) return 1;
    d.setRenderer(&surface);
    GameAppDelegate game(LaunchPlan{0, false});
    if (!game.applicationDidFinishLaunching()) return 1;

    constexpr double kFrame = 1.0 / 60.0;
    const double end = script->lastTime() + 2.0;
    std::vector<double> costs;
    double worstAt = 0;
    double worst = 0;
    for (double now = 0; now < end && !d.hasEnded(); now += kFrame) {
        for (const ScriptEvent& e : script->takeDue(now + 1e-9)) {
            if (e.kind == ScriptEvent::Kind::Tap) {
                d.queueTouch(vmq::TouchPhase::Began, 0, {e.x, e.y});
                d.queueTouch(vmq::TouchPhase::Ended, 0, {e.x, e.y});
            } else {
                d.queueKey(vmq::KeyCode::Back, true);
                d.queueKey(vmq::KeyCode::Back, false);
            }
        }
        const double before = threadCpuMs();
        d.stepFrame(static_cast<float>(kFrame));
        const double cost = threadCpuMs() - before;
        costs.push_back(cost);
        if (cost > worst) {
            worst = cost;
            worstAt = now;
        }
    }
    d.setRenderer(nullptr);
    std::vector<double> sorted = costs;
    std::sort(sorted.begin(), sorted.end());
    const double mean = std::accumulate(costs.begin(), costs.end(), 0.0) / costs.size();
    fmt::print("frames {}  slowest {:.2f} ms at {:.2f} s  p99 {:.2f} ms  mean {:.2f} ms\n",
               costs.size(), worst, worstAt, sorted[sorted.size() * 99 / 100], mean);
    // The five slowest frames with their game times: where a screen loads its pictures.
    std::vector<std::size_t> order(costs.size());
    std::iota(order.begin(), order.end(), 0);
    std::partial_sort(order.begin(), order.begin() + std::min<std::size_t>(5, order.size()),
                      order.end(), [&](auto a, auto b) { return costs[a] > costs[b]; });
    for (std::size_t i = 0; i < 5 && i < order.size(); ++i) {
        fmt::print("  {:.2f} ms at {:.2f} s\n", costs[order[i]], order[i] * kFrame);
    }
    return 0;
}
