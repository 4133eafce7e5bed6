// The game in its real window (run it under Xvfb with SDL's x11 driver) through a scripted tour
// of every screen, timing each presented frame by the main thread's CPU time. Prints the
// slowest frames with the screen they showed, the frames over 4 and 8 ms, the time from start
// to the first frame and the peak resident memory. The frames are not capped (one step each,
// as fast as they come): the wall time from one presented frame to the next gives the frames
// a second the screen can show, per screen, with the quads each frame drew (compare against
// bench_bare_loop, a bare SDL loop in the same window).
//
//   SDL_VIDEODRIVER=x11 xvfb-run -a bench_frame_tour RES_ROOT SCRIPT DATA_DIR [--loads]
//     [--level N]
//
// SCRIPT is an input script (tests/e2e/frame_tour.txt tours every screen); the run ends 2 s
// after its last event. --loads also lists every picture decoded, with the screen it was
// decoded for; --level starts in level N instead of the title, as `vmqotl --level N` does (a
// script of one late event lets it play by itself). A measuring tool: the figures depend on
// the machine.

#include <fmt/format.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/GameAppDelegate.h"
#include "app/InputScript.h"
#include "app/PictureAhead.h"
#include "app/Screen.h"
#include "app/ScriptedRun.h"
#include "engine/asset/FileUtils.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backend/Application.h"
#include "engine/backend/Renderer.h"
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

double processWallMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

std::string label(const ShownScreen& s) {
    std::string name(screenName(s.screen));
    if (s.stage > 0) name += fmt::format(" (level {})", s.stage);
    return name;
}

struct Frame {
    double cpuMs;
    double wallMs;  // the same stretch by the clock (its presentation included)
    double at;      // game seconds at its start
    ShownScreen screen;
    uint64_t quads;
};

// Frames a second and the quads drawn, per screen in the order first shown.
void printOnScreenRates(const std::vector<Frame>& frames) {
    struct Rates {
        std::string screen;
        int frames = 0;
        double wallMs = 0;
        double cpuMs = 0;
        double slowestMs = 0;
        uint64_t quads = 0;
        uint64_t mostQuads = 0;
    };
    std::vector<Rates> rows;
    Rates all{.screen = "whole tour"};
    const auto add = [](Rates& r, const Frame& f) {
        ++r.frames;
        r.wallMs += f.wallMs;
        r.cpuMs += f.cpuMs;
        r.slowestMs = std::max(r.slowestMs, f.wallMs);
        r.quads += f.quads;
        r.mostQuads = std::max(r.mostQuads, f.quads);
    };
    for (const Frame& f : frames) {
        const std::string name = label(f.screen);
        auto row = std::find_if(rows.begin(), rows.end(),
                                [&](const Rates& r) { return r.screen == name; });
        if (row == rows.end()) row = rows.insert(rows.end(), Rates{.screen = name});
        add(*row, f);
        add(all, f);
    }
    rows.push_back(all);
    fmt::print("on screen (uncapped; wall time of each frame, its presentation included):\n");
    for (const Rates& r : rows) {
        fmt::print(
            "  {:6.1f} fps  slowest {:6.2f} ms  main thread {:5.2f} ms  quads {:5.1f} (most {:3})  "
            "{:4} frames  {}\n",
            1000.0 * r.frames / r.wallMs, r.slowestMs, r.cpuMs / r.frames,
            double(r.quads) / r.frames, r.mostQuads, r.frames, r.screen);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const double started = processWallMs();
    bool listLoads = false;
    int level = 0;
    for (int i = 4; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--loads") {
            listLoads = true;
        } else if (option == "--level" && i + 1 < argc && std::atoi(argv[i + 1]) > 0) {
            level = std::atoi(argv[++i]);
        } else {
            level = -1;
            break;
        }
    }
    if (argc < 4 || level < 0) {
        fmt::print(stderr, "usage: {} RES_ROOT SCRIPT DATA_DIR [--loads] [--level N]\n", argv[0]);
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
    JniUtil::useDesktopHost(argv[3], [] { vmq::Director::instance().end(); });

    vmq::Director& d = vmq::Director::instance();
    std::vector<std::pair<std::string, std::string>> loads;  // file, screen it was decoded in
    std::vector<std::string> loadsThisFrame;
    if (listLoads) {
        d.textureCache().setLoadObserver(
            [&](const std::string& file) { loadsThisFrame.push_back(file); });
    }

    // The window the game opens by default, stepped in exact 1/60 s frames as a scripted
    // game run is, so the taps land in the same frames as headless.
    vmq::ApplicationConfig config;
    config.fixedFrameTime = 1.0 / 60.0;
    config.runForSeconds = script->lastTime() + 2.0;
    vmq::Application app(config);
    // The script's taps reach the game as a scripted game run delivers them.
    ScriptedRun run(std::move(*script), false);

    std::vector<Frame> frames;
    double firstFrameMs = 0;
    double frameStart = 0;
    double frameWallStart = 0;
    double frameAt = 0;
    app.setFrameHook([&](uint64_t frame, double) {
        const double time = double(frame) / 60.0;  // fixed frames: counted, not summed
        const double now = threadCpuMs();
        const double wallNow = processWallMs();
        const ShownScreen shown = shownScreen();
        const vmq::Renderer* renderer = d.renderer();
        const uint64_t quads = renderer ? renderer->quadsThisFrame() : 0;
        if (frame == 0) {
            firstFrameMs = wallNow - started;
        } else {
            frames.push_back({now - frameStart, wallNow - frameWallStart, frameAt, shown, quads});
        }
        for (const std::string& f : loadsThisFrame) loads.emplace_back(f, label(shown));
        loadsThisFrame.clear();
        frameStart = now;
        frameWallStart = wallNow;
        frameAt = time;
        run.beforeFrame(time);
    });
    // As the game starts in a window: pictures decoded ahead, the sound device opened after
    // the first frame (its cost lands in a frame of the tour), the finer pictures in a window
    // over twice the design size.
    GameAppDelegate game(LaunchPlan{.level = level,
                                    .extreme = false,
                                    .decodeAhead = true,
                                    .soundAfterFirstFrame = true,
                                    .finerPictures = true});
    const int code = app.run(game);
    PictureAhead::stop();
    vmq::AudioEngine::instance().shutdown();
    if (code != 0 || frames.empty()) return code != 0 ? code : 1;

    std::vector<Frame> sorted = frames;
    std::sort(sorted.begin(), sorted.end(),
              [](const Frame& a, const Frame& b) { return a.cpuMs > b.cpuMs; });
    double sum = 0;
    for (const Frame& f : frames) sum += f.cpuMs;
    const auto over = [&](double ms) {
        return std::count_if(frames.begin(), frames.end(),
                             [&](const Frame& f) { return f.cpuMs > ms; });
    };
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    fmt::print("frames {}  mean {:.2f} ms  p99 {:.2f} ms  over 4 ms: {}  over 8 ms: {}\n",
               frames.size(), sum / double(frames.size()), sorted[sorted.size() / 100].cpuMs,
               over(4), over(8));
    fmt::print("start to first frame {:.0f} ms  peak resident {:.1f} MB\n", firstFrameMs,
               double(usage.ru_maxrss) / 1024.0);
    fmt::print("slowest frames (main-thread CPU):\n");
    for (size_t i = 0; i < 12 && i < sorted.size(); ++i) {
        fmt::print("  {:6.2f} ms at {:6.2f} s  {}\n", sorted[i].cpuMs, sorted[i].at,
                   label(sorted[i].screen));
    }
    printOnScreenRates(frames);
    if (listLoads) {
        fmt::print("pictures decoded (screen shown after the frame that decoded them):\n");
        for (const auto& [file, screen] : loads) fmt::print("  {}  {}\n", screen, file);
    }
    return 0;
}
