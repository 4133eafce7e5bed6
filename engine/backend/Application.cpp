#include "engine/backend/Application.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/backend/CountingRenderer.h"
#include "engine/backend/SdlRenderer.h"
#include "engine/backend/SurfaceRenderer.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/store/KeyValueStore.h"

namespace vmq {
namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;
constexpr int kMouseTouchId = 0;

bool writeScreenshot(const ApplicationConfig& cfg, int w, int h) {
    if (cfg.screenshotPath.empty()) return true;
    SurfaceRenderer shot(w, h);
    if (!shot.ok()) return false;
    Director::instance().drawScene(shot);
    if (!shot.savePng(cfg.screenshotPath)) return false;
    logInfo("screenshot written to {}", cfg.screenshotPath);
    return true;
}

KeyCode mapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Back;
        case SDLK_MENU: return KeyCode::Menu;
        case SDLK_RETURN: return KeyCode::Enter;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_LEFT: return KeyCode::Left;
        case SDLK_RIGHT: return KeyCode::Right;
        case SDLK_UP: return KeyCode::Up;
        case SDLK_DOWN: return KeyCode::Down;
        default: return KeyCode::Unknown;
    }
}

}  // namespace

Application::Application(ApplicationConfig config) : config_(std::move(config)) {}

Application::~Application() {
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
    d.setRenderer(&counting);
    if (!delegate.applicationDidFinishLaunching()) {
        d.setRenderer(nullptr);
        return 1;
    }
    const long long maxFrames =
        config_.runForSeconds > 0 ? std::llround(config_.runForSeconds / kHeadlessFrame) : -1;
    uint64_t frame = 0;
    double time = 0;
    while (!d.hasEnded() && (maxFrames < 0 || (long long)frame < maxFrames)) {
        if (hook_) hook_(frame, time);
        if (d.isAnimating()) d.stepFrame(static_cast<float>(kHeadlessFrame));
        // Saves deferred by another program's lock are retried between frames.
        (void)KeyValueStore::instance().retryPendingWrites();
        ++frame;
        time += kHeadlessFrame;
    }
    const bool shot = writeScreenshot(config_, config_.headlessWidth, config_.headlessHeight);
    d.setRenderer(nullptr);
    return shot ? 0 : 1;
}

void Application::toggleFullscreen() {
    if (!window_) return;
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

int Application::runWindowed(AppDelegate& delegate) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        logError("no window can be opened: {}", SDL_GetError());
        return 1;
    }
    const auto& bits = config_.contextBits;
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, bits.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, bits.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, bits.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, bits.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, bits.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, bits.stencil);
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, config_.windowWidth, config_.windowHeight,
                               flags);
    if (!window_) {
        logError("window '{}' cannot be opened: {}", config_.title, SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return 1;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        logError("no renderer for the window: {}", SDL_GetError());
        return 1;
    }
    int code = 0;
    {
        SdlRenderer renderer(renderer_, true);
        logInfo("window {}x{}, renderer '{}'", config_.windowWidth, config_.windowHeight,
                renderer.name());
        Director& d = Director::instance();
        auto updateFrame = [&] {
            int pw = 0, ph = 0;
            SDL_GetRendererOutputSize(renderer_, &pw, &ph);
            d.setFrameSize(float(pw), float(ph));
        };
        updateFrame();
        d.setRenderer(&renderer);

        // Window points -> output pixels -> design points.
        auto toDesign = [&](float x, float y) {
            int ww = 1, wh = 1;
            SDL_GetWindowSize(window_, &ww, &wh);
            const Size f = d.getFrameSize();
            return d.pixelToDesign({x * f.width / float(std::max(1, ww)),
                                    y * f.height / float(std::max(1, wh))});
        };
        std::unordered_map<SDL_FingerID, int> fingers;
        int nextFinger = 1;
        bool background = false;
        bool running = delegate.applicationDidFinishLaunching();
        if (!running) code = 1;
        Uint64 last = SDL_GetPerformanceCounter();
        const double freq = double(SDL_GetPerformanceFrequency());
        uint64_t frame = 0;
        double time = 0;
        auto goBackground = [&] {
            if (background) return;
            background = true;
            delegate.applicationDidEnterBackground();
        };
        auto goForeground = [&] {
            if (!background) return;
            background = false;
            delegate.applicationWillEnterForeground();
            last = SDL_GetPerformanceCounter();
        };
        while (running) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                switch (e.type) {
                    case SDL_QUIT: running = false; break;
                    case SDL_APP_WILLENTERBACKGROUND: goBackground(); break;
                    case SDL_APP_DIDENTERFOREGROUND: goForeground(); break;
                    case SDL_WINDOWEVENT:
                        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) goBackground();
                        if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                            e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
                            goForeground();
                        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateFrame();
                        break;
                    case SDL_KEYDOWN:
                        if (e.key.repeat) break;
                        if (e.key.keysym.sym == SDLK_F11 ||
                            (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) {
                            toggleFullscreen();
                            break;
                        }
                        d.queueKey(mapKey(e.key.keysym.sym), true);
                        break;
                    case SDL_KEYUP: d.queueKey(mapKey(e.key.keysym.sym), false); break;
                    case SDL_MOUSEBUTTONDOWN:
                        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                        d.queueTouch(TouchPhase::Began, kMouseTouchId, toDesign(float(e.button.x), float(e.button.y)));
                        break;
                    case SDL_MOUSEMOTION:
                        if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) break;
                        d.queueTouch(TouchPhase::Moved, kMouseTouchId, toDesign(float(e.motion.x), float(e.motion.y)));
                        break;
                    case SDL_MOUSEBUTTONUP:
                        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                        d.queueTouch(TouchPhase::Ended, kMouseTouchId, toDesign(float(e.button.x), float(e.button.y)));
                        break;
                    case SDL_FINGERDOWN:
                    case SDL_FINGERMOTION:
                    case SDL_FINGERUP: {
                        int ww = 1, wh = 1;
                        SDL_GetWindowSize(window_, &ww, &wh);
                        const Vec2 at = toDesign(e.tfinger.x * float(ww), e.tfinger.y * float(wh));
                        if (e.type == SDL_FINGERDOWN) {
                            fingers[e.tfinger.fingerId] = nextFinger++;
                            d.queueTouch(TouchPhase::Began, fingers[e.tfinger.fingerId], at);
                        } else if (auto it = fingers.find(e.tfinger.fingerId); it != fingers.end()) {
                            d.queueTouch(e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved,
                                         it->second, at);
                            if (e.type == SDL_FINGERUP) fingers.erase(it);
                        }
                        break;
                    }
                    default: break;
                }
            }
            if (!running) break;
            if (background || !d.isAnimating()) {
                SDL_WaitEventTimeout(nullptr, 100);
                (void)KeyValueStore::instance().retryPendingWrites();
                last = SDL_GetPerformanceCounter();
                continue;
            }
            const Uint64 now = SDL_GetPerformanceCounter();
            const double dt = std::clamp(double(now - last) / freq, 0.0, double(config_.maxFrameTime));
            last = now;
            if (hook_) hook_(frame, time);
            d.stepFrame(static_cast<float>(dt));
            (void)KeyValueStore::instance().retryPendingWrites();
            ++frame;
            time += dt;
            if (d.hasEnded()) running = false;
            if (config_.runForSeconds > 0 && time >= config_.runForSeconds) running = false;
        }
        if (!writeScreenshot(config_, int(d.getFrameSize().width), int(d.getFrameSize().height)))
            code = 1;
        d.setRenderer(nullptr);
    }
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return code;
}

}  // namespace vmq
