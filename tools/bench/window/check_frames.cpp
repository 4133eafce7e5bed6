// The game in its real window (run it under Xvfb with SDL's x11 driver) while the editor's check
// proves a level: each presented frame timed by the main thread's CPU time, from the check's
// start to its answer. Prints the frames, the slowest, those over 4 and 8 ms, the check's
// verdict and the frames it took.
//
//   SDL_VIDEODRIVER=x11 xvfb-run -a bench_check_frames RES_ROOT LEVEL_FILE DATA_DIR [HELPER]
//
// HELPER is the game executable, which the check runs as its helper process (as the game does);
// without it the check works in slices inside the game, as it does in the browser. A measuring
// tool: the figures depend on the machine.

#include <fmt/format.h>
#include <time.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameAppDelegate.h"
#include "app/PictureAhead.h"
#include "editor/LevelProof.h"
#include "engine/asset/FileUtils.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backend/Application.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/store/KeyValueStore.h"
#include "platform/JniUtil.h"

namespace {

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

const char* verdictName(leveledit::ProofVerdict v) {
    switch (v) {
        case leveledit::ProofVerdict::Proven:
            return "proven";
        case leveledit::ProofVerdict::NoRoute:
            return "no route";
        case leveledit::ProofVerdict::Failed:
            return "failed";
        case leveledit::ProofVerdict::Running:
            break;
    }
    return "still running";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5) {
        fmt::print(stderr, "usage: {} RES_ROOT LEVEL_FILE DATA_DIR [HELPER]\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[2]);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        fmt::print(stderr, "{}: cannot be read\n", argv[2]);
        return 2;
    }
    vmq::setLogLevel(vmq::LogLevel::Warning);
    vmq::FileUtils::instance().setResourceRoot(argv[1]);
    std::filesystem::remove_all(argv[3]);
    vmq::KeyValueStore::instance().open(
        vmq::KeyValueStore::defaultPath(std::filesystem::path(argv[3])));
    JniUtil::useDesktopHost(argv[3], [] { vmq::Director::instance().end(); });
    if (argc == 5)
        leveledit::ProofRunner::setHelperCommand({argv[4], "--res-root", argv[1], "--prove", "-"});

    // The window the game opens by default, stepped in exact 1/60 s frames; the title shows
    // while the check runs, for at most ten minutes.
    vmq::ApplicationConfig config;
    config.fixedFrameTime = 1.0 / 60.0;
    config.runForSeconds = 600;
    vmq::Application app(config);

    leveledit::ProofRunner check;
    std::vector<double> frames;
    double frameStart = 0;
    uint64_t endedAt = 0;
    bool checking = false;  // the frame that ends now ticked the running check
    app.setFrameHook([&](uint64_t frame, double) {
        const double now = threadCpuMs();
        if (checking) frames.push_back(now - frameStart);
        frameStart = now;
        if (frame == 30) check.start(text.str());  // once the title is up
        // The editor ticks its check once a frame; that tick is part of the frame measured.
        checking = check.running();
        check.tick();
        if (frame > 30 && check.finished() && endedAt == 0) {
            endedAt = frame;
            vmq::Director::instance().end();
        }
    });
    GameAppDelegate game(LaunchPlan{
        .level = 0, .extreme = false, .decodeAhead = true, .soundAfterFirstFrame = true});
    const int code = app.run(game);
    PictureAhead::stop();
    vmq::AudioEngine::instance().shutdown();
    if (code != 0 || frames.empty()) return code != 0 ? code : 1;

    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    double sum = 0;
    for (const double f : frames) sum += f;
    const auto over = [&](double ms) {
        return std::count_if(frames.begin(), frames.end(), [&](double f) { return f > ms; });
    };
    fmt::print("check: {} ({}) after {} frames ({:.1f} s of frames)\n",
               verdictName(check.outcome().verdict), argc == 5 ? "helper process" : "slices",
               frames.size(), double(frames.size()) / 60.0);
    fmt::print(
        "frames {}  mean {:.2f} ms  p99 {:.2f} ms  worst {:.2f} ms  over 4 ms: {}  "
        "over 8 ms: {}\n",
        frames.size(), sum / double(frames.size()), sorted[sorted.size() / 100], sorted.front(),
        over(4), over(8));
    return 0;
}
