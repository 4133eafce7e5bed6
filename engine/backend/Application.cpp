/*
 * Runs the game to its end, in a window or headless, and turns the outcome into an exit code. Both
 * runs advance the Director in fixed steps and keep game time apart from drawing: the steps a
 * frame owes run first, then one picture is drawn, possibly between two steps. The windowed run
 * adds SDL's set-up, input, background handling, frame pacing and a launch that may be spread over
 * the loop's first frames. The Director is given a pointer to a renderer local to the run, so that
 * pointer has to be cleared before the renderer goes.
 */
#include "engine/backend/Application.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/backend/CountingRenderer.h"
#include "engine/backend/MainLoop.h"
#include "engine/backend/SdlInput.h"
#include "engine/backend/SdlRenderer.h"
#include "engine/backend/SurfaceRenderer.h"
#include "engine/backend/WindowSize.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/FixedSteps.h"
#include "engine/time/FrameCap.h"

namespace vmq {
namespace {

// The game's step, in every run.
constexpr double kStep = 1.0 / 60.0;

/// Headless: the last frame drawn again with the software renderer.
bool writeScreenshot(const ApplicationConfig& cfg, int w, int h) {
    // No path means no screenshot was asked for, which counts as success; false is kept for a real
    // failure, which runHeadless turns into kScreenshotFailed.
    if (cfg.screenshotPath.empty()) return true;
    SurfaceRenderer shot(w, h);
    if (!shot.ok()) return false;
    Director::instance().drawScene(shot);
    if (!shot.savePng(cfg.screenshotPath)) return false;
    logInfo("screenshot written to {}", cfg.screenshotPath);
    return true;
}

/// A window: what its renderer holds now (call before presenting).
bool writeWindowScreenshot(const ApplicationConfig& cfg, const SdlRenderer& renderer) {
    if (cfg.screenshotPath.empty()) return true;
    if (!renderer.saveOutputPng(cfg.screenshotPath)) return false;
    logInfo("screenshot of the window written to {}", cfg.screenshotPath);
    return true;
}

/// Steps a run of `seconds` takes at `step` seconds a step (-1: no limit).
long long stepsToRun(double seconds, double step) {
    // Rounded rather than cut, since 1/60 has no exact binary form and a quotient just under a
    // whole number would lose a step: 2.5 s at 1/60 gives 150. Zero or negative seconds give -1.
    return seconds > 0 ? std::llround(seconds / step) : -1;
}

FixedSteps::Config stepsFor(const ApplicationConfig& cfg) {
    FixedSteps::Config c;
    c.step = kStep;
    // The longest frame time to catch up on, as whole steps: a maxFrameTime of 0.25 s gives 15.
    // The floor of 1 keeps a tiny or zero maxFrameTime from giving a limit of no steps.
    c.maxStepsPerFrame =
        std::max(1, static_cast<int>(std::lround(static_cast<double>(cfg.maxFrameTime) / kStep)));
    return c;
}

}  // namespace

Application::Application(ApplicationConfig config) : config_(std::move(config)) {}

Application::~Application() {
    // A finished windowed run has nulled both pointers, so this matters only when the run was left
    // early, as by an exception. The renderer goes first because it draws into the window.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

int Application::run(AppDelegate& delegate) {
    return config_.headless ? runHeadless(delegate) : runWindowed(delegate);
}

int Application::runHeadless(AppDelegate& delegate) {
    Director& d = Director::instance();
    d.setFrameSize(float(config_.headlessWidth), float(config_.headlessHeight));
    CountingRenderer counting;
    // `counting` lives on this stack frame, so both ways out below set the director's renderer
    // back to null.
    d.setRenderer(&counting);
    // Nothing is drawn but the screenshot at the end: pictures decode when that draws them.
    d.textureCache().setPixelsOnDemand(true);
    if (!delegate.applicationDidFinishLaunching()) {
        d.setRenderer(nullptr);
        return 1;
    }
    const long long maxSteps = stepsToRun(config_.runForSeconds, kStep);
    const double rate = config_.headlessDisplayRate;
    FixedSteps steps(stepsFor(config_));
    uint64_t step = 0;
    double time = 0;
    // Asked before each step as well as each frame, so the limit holds inside a frame: with two
    // steps due per frame and a limit of 5, the third frame runs only one.
    auto more = [&] {
        return !d.hasEnded() && (maxSteps < 0 || static_cast<long long>(step) < maxSteps);
    };
    while (more()) {
        // A simulated display's frame runs the steps due by its time, none on some frames.
        const int due = rate > 0 ? steps.advance(1.0 / rate) : 1;
        for (int i = 0; i < due && more(); ++i) {
            // The hook runs before the step, with that step's index and start time, and also while
            // the animation is stopped.
            if (hook_) hook_(step, time);
            if (d.isAnimating()) d.step(static_cast<float>(kStep));
            // Saves deferred by another program's lock are retried between steps.
            (void)KeyValueStore::instance().retryPendingWrites();
            // Counted even when the director is not animating, so a stopped game still reaches its
            // time limit instead of looping forever.
            ++step;
            time += kStep;
        }
        if (!d.isAnimating()) continue;
        if (rate > 0)
            d.drawBetweenSteps(steps.fraction());
        else
            d.draw();
    }
    // Has to come before the clean-up below: the last scene is drawn once more here, and this is
    // when its pictures get decoded.
    const bool shot = writeScreenshot(config_, config_.headlessWidth, config_.headlessHeight);
    d.setRenderer(nullptr);
    return shot ? 0 : ApplicationConfig::kScreenshotFailed;
}

double Application::displayPeriod() const {
    SDL_DisplayMode mode;
    // Before the window exists the first display stands in, as it does when SDL returns a negative
    // index. A 144 Hz display gives about 0.0069 s.
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) != 0 || mode.refresh_rate <= 0)
        return 1.0 / 60.0;  // unknown: the rate nearly every display has
    return 1.0 / mode.refresh_rate;
}

void Application::toggleFullscreen() {
    if (!window_) return;
    // The state before the switch, so both log lines name the opposite. The frame size is not
    // touched here; the size-changed event in runWindowed updates it.
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        logWarning("window: cannot switch fullscreen {}: {}", full ? "off" : "on", SDL_GetError());
        return;
    }
    logInfo("window: fullscreen {}", full ? "off" : "on");
}

Size Application::chooseWindowSize() const {
    // Both sides must be set; a width without a height is ignored and the size is worked out from
    // the design resolution.
    if (config_.windowWidth > 0 && config_.windowHeight > 0)
        return {float(config_.windowWidth), float(config_.windowHeight)};
    const Size design = Director::instance().getDesignResolution();
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        logWarning("the display's usable area is unknown ({}); the window opens at the design size",
                   SDL_GetError());
        return design;
    }
    return startingWindowSize(design, {float(usable.w), float(usable.h)});
}

int Application::runWindowed(AppDelegate& delegate) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        logError("no window can be opened: {}", SDL_GetError());
        return 1;
    }
    // Pads are a bonus: without the subsystem the game still plays with mouse and keys.
    const bool pads = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!pads) logWarning("game controllers are not available: {}", SDL_GetError());
    // Subsystems are counted by SDL, so each quit must match an init that succeeded; `pads` is
    // captured to skip the controller one otherwise.
    const auto quitSubsystems = [pads] {
        if (pads) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    };
    const auto& bits = config_.contextBits;
    // SDL reads these attributes when it creates a GL window and context, so they are set before
    // both the window and the renderer.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, bits.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, bits.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, bits.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, bits.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, bits.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, bits.stencil);
    // Without these two hints SDL makes up mouse events from touches and touches from the mouse,
    // and one press could arrive twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL's software renderer draws into the window's surface, which SDL would otherwise show
    // on X11 through a second, OpenGL renderer: on a software GL that upload and draw cost
    // 15 ms of every frame, where X11's own shared-memory copy takes about 1 ms. Only X11 is
    // asked (other systems may have no surface of their own); the environment's
    // SDL_FRAMEBUFFER_ACCELERATION still decides when set.
    if (const char* video = SDL_GetCurrentVideoDriver(); video && std::strcmp(video, "x11") == 0)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // With high DPI allowed, the output may have more pixels than the window has units; hence
    // updateFrame asks the renderer for its size, while the input mapping asks the window.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Comes before the size is chosen, so a design resolution the delegate sets here still shapes
    // the window.
    delegate.applicationWillOpenWindow();
    const Size size = chooseWindowSize();
    window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, int(size.width), int(size.height), flags);
    if (!window_) {
        logError("window '{}' cannot be opened: {}", config_.title, SDL_GetError());
        quitSubsystems();
        return 1;
    }
    int code = 0;
    {
        // The inner scope makes the renderer wrapper and the input end before the SDL renderer,
        // the window and the subsystems are taken down below.
        Director& d = Director::instance();
        // Presented here, not by the renderer: the last frame is read back before it goes.
        std::optional<SdlRenderer> renderer;
        auto updateFrame = [&] {
            int pw = 0, ph = 0;
            SDL_GetRendererOutputSize(renderer_, &pw, &ph);
            d.setFrameSize(float(pw), float(ph));
        };
        // A placeholder that assumes no vsync; openRenderer replaces it once the real renderer can
        // be asked.
        FrameCap cap(displayPeriod(), false);
        auto openRenderer = [&] {
            renderer_ = SDL_CreateRenderer(window_, -1,
                                           SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            // The fallback asks for no vsync, and the first choice may not get it either, so the
            // flags actually granted are read back below to set up the frame cap.
            if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
            if (!renderer_) {
                logError("no renderer for the window: {}", SDL_GetError());
                return false;
            }
            renderer.emplace(renderer_, false);
            logInfo("window {}x{}, renderer '{}'", int(size.width), int(size.height),
                    renderer->name());
            updateFrame();
            d.setRenderer(&*renderer);
            SDL_RendererInfo info{};
            const bool vsync = SDL_GetRendererInfo(renderer_, &info) == 0 &&
                               (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
            cap = FrameCap(displayPeriod(), vsync);
            return true;
        };

        DirectorInputSink sink;
        SdlInput input(sink);
        if (pads) input.openFirstController();
        // Built afresh for each input event, because a resize handled earlier in the same batch
        // may have changed the window size or the viewport.
        auto mapping = [&] {
            WindowMapping m;
            SDL_GetWindowSize(window_, &m.windowWidth, &m.windowHeight);
            m.viewport = d.viewport();
            return m;
        };
        bool background = false;
        bool running = true;
        // Launched here at once, or piece by piece in the loop's first frames (see
        // launchesOverFrames): the renderer, the delegate's preparation, the first scene.
        enum class Launch { Renderer, Preparing, Scene, Done };
        Launch launch = Launch::Renderer;
        if (!launchesOverFrames()) {
            if (!openRenderer()) {
                SDL_DestroyWindow(window_);
                window_ = nullptr;
                quitSubsystems();
                return 1;
            }
            // A failure does not return here: the loop's first call sees `running` false and
            // stops, and the common clean-up below follows with code 1.
            running = delegate.applicationDidFinishLaunching();
            if (!running) code = 1;
            launch = Launch::Done;
        }
        bool shotTaken = false;
        Uint64 last = SDL_GetPerformanceCounter();
        const double freq = double(SDL_GetPerformanceFrequency());
        const double fixed = config_.fixedFrameTime;
        // With a fixed frame time each frame is one step of that length, whatever the clock says,
        // and the run's limit counts those steps: 2 s at 0.05 gives 40.
        const double stepTime = fixed > 0 ? fixed : kStep;
        const long long maxSteps = stepsToRun(config_.runForSeconds, stepTime);
        FixedSteps steps(stepsFor(config_));
        uint64_t step = 0;
        uint64_t frame = 0;
        auto goBackground = [&] {
            // Minimising can be reported by both a window event and an app event; the flag lets
            // the delegate hear of it once.
            if (background) return;
            background = true;
            delegate.applicationDidEnterBackground();
        };
        auto goForeground = [&] {
            if (!background) return;
            background = false;
            delegate.applicationWillEnterForeground();
            // The clock and the step remainder start again, so the time spent away is not played
            // back as a burst of steps.
            last = SDL_GetPerformanceCounter();
            steps.reset();
        };
        // One piece of a launch over frames; false when it failed (the run ends with 1).
        constexpr double kRendererShare = 0.1;
        auto launchPiece = [&] {
            switch (launch) {
                case Launch::Renderer:
                    if (!openRenderer()) return false;
                    launch = Launch::Preparing;
                    showLaunchProgress(kRendererShare);
                    return true;
                case Launch::Preparing: {
                    const double part = std::clamp(delegate.prepareLaunch(), 0.0, 1.0);
                    // The renderer takes the first tenth and the scene the last, leaving 0.8 for
                    // the preparation: a part of 0.5 shows as 0.5, and a part of 1 as 0.9.
                    showLaunchProgress(kRendererShare + (1 - 2 * kRendererShare) * part);
                    if (part >= 1) launch = Launch::Scene;
                    return true;
                }
                case Launch::Scene:
                    if (!delegate.applicationDidFinishLaunching()) return false;
                    launch = Launch::Done;
                    showLaunchProgress(1);
                    // The launch's frames are no game time.
                    last = SDL_GetPerformanceCounter();
                    steps.reset();
                    return true;
                case Launch::Done:
                    break;
            }
            return true;
        };
        runMainLoop([&] {
            if (!running) return false;  // launching failed
            // Events are not polled during the launch; they wait in SDL's queue until it is done,
            // a request to quit included.
            if (launch != Launch::Done) {
                running = launchPiece();
                if (!running) code = 1;
                return running;
            }
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                switch (e.type) {
                    case SDL_QUIT:
                        running = false;
                        break;
                    case SDL_APP_WILLENTERBACKGROUND:
                        goBackground();
                        break;
                    case SDL_APP_DIDENTERFOREGROUND:
                        goForeground();
                        break;
                    case SDL_WINDOWEVENT:
                        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) goBackground();
                        // Maximising a minimised window also brings it back; for a window already
                        // in front, goForeground returns at once.
                        if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                            e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
                            goForeground();
                        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateFrame();
                        if (e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
                            cap.setPeriod(displayPeriod());
                        break;
                    default:
                        if (input.handle(e, mapping()) == SdlInput::Handled::ToggleFullscreen)
                            toggleFullscreen();
                        break;
                }
            }
            // Quitting by event leaves before any step or draw, so `shotTaken` stays false and the
            // screenshot is made after the loop.
            if (!running) return false;
            if (background || !d.isAnimating()) {
                waitWhileIdle();
                (void)KeyValueStore::instance().retryPendingWrites();
                // Idle time is dropped here on every pass, or the first active frame would try to
                // catch up on it. Steps are not counted meanwhile, unlike in the headless run.
                last = SDL_GetPerformanceCounter();
                steps.reset();
                return true;
            }
            const Uint64 now = SDL_GetPerformanceCounter();
            // May be 0 on a display faster than 60 Hz; the frame is then still drawn, at a later
            // fraction between steps.
            const int due = fixed > 0 ? 1 : steps.advance(double(now - last) / freq);
            last = now;
            // Input polled above waits in the director's queue for the next step that runs.
            for (int i = 0; i < due && running; ++i) {
                if (hook_) hook_(step, double(step) * stepTime);
                d.step(static_cast<float>(stepTime));
                ++step;
                if (d.hasEnded()) running = false;
                // Checked after the step, and the frame goes on to be drawn, captured and
                // presented, so the last step is visible in the screenshot.
                if (maxSteps >= 0 && static_cast<long long>(step) >= maxSteps) running = false;
            }
            (void)KeyValueStore::instance().retryPendingWrites();
            if (fixed > 0)
                d.draw();
            else
                d.drawBetweenSteps(steps.fraction());
            ++frame;
            if (!running) {
                // Must come before SDL_RenderPresent, after which the back buffer's contents are
                // no longer defined.
                if (!writeWindowScreenshot(config_, *renderer)) {
                    code = ApplicationConfig::kScreenshotFailed;
                }
                // Set even when writing failed, so the block after the loop does not try a second
                // time.
                shotTaken = true;
            }
            SDL_RenderPresent(renderer_);
            // One line for start-up traces (tools/bench/window/first_frame.cpp waits for it).
            if (frame == 1) {
                logInfo("window: first frame presented");
                showFirstFrame();
            }
            // Fixed-time runs skip the sleep and go as fast as presenting allows; the last frame
            // has nothing to wait for.
            if (running && fixed <= 0)
                sleepBeforeNextFrame(cap.afterPresent(double(SDL_GetPerformanceCounter()) / freq));
            return running;
        });
        // `renderer` is empty if a launch over frames failed to open it, and a nonzero code means
        // there is no finished scene to show.
        if (renderer && !shotTaken && code == 0 && !config_.screenshotPath.empty()) {
            // Closed between frames (the window's close button): the same scene drawn again
            // through the window's renderer, not presented.
            d.drawScene(*renderer);
            if (!writeWindowScreenshot(config_, *renderer))
                code = ApplicationConfig::kScreenshotFailed;
        }
        d.setRenderer(nullptr);
    }
    SDL_DestroyRenderer(renderer_);
    // Nulled, like the window below, so that the destructor does not destroy them again.
    renderer_ = nullptr;
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    quitSubsystems();
    return code;
}

}  // namespace vmq
