#pragma once
// The main loop: a real SDL2 window (resizable, HiDPI-aware, vsync, fullscreen on F11 or
// Alt+Enter) or headless (no window, no device, exactly 1/60 s per frame, as fast as the CPU
// allows). Mouse, one finger and the first game controller become touches and keys in design
// points (see SdlInput); minimising is the background (no frames, no time accrues) and
// restoring the foreground. The window shows the design area letterboxed (show-all): the
// bars stay the clear colour and touches there reach nothing.
//
//   vmq::ApplicationConfig cfg;
//   cfg.headless = options.headless;
//   vmq::Application app(cfg);
//   MyDelegate game;            // builds the first scene in applicationDidFinishLaunching
//   return app.run(game);
//
// The game always advances in fixed steps of 1/60 s. A live window runs, each display frame,
// the steps that have come due by the clock (none on some frames of a fast display, several
// after a slow one, at most maxFrameTime's worth: beyond that the game slows down) and draws
// every node between the places its last steps gave it, at the frame's own time
// (Director::drawBetweenSteps). Without vsync the frames are capped at the display's rate.
// fixedFrameTime makes each display frame one step instead, drawn as it is. In a browser the
// live loop is the page's frame callback and run() does not return (MainLoop.h).

#include <cstdint>
#include <functional>
#include <string>

#include "engine/backend/AppDelegate.h"
#include "engine/base/Math.h"

struct SDL_Window;
struct SDL_Renderer;

namespace vmq {

struct ApplicationConfig {
    /// Window title.
    std::string title = "vmqotl";
    bool headless = false;
    /// Window size in screen points at start; 0 × 0 picks the largest whole multiple of the
    /// director's design size when run starts (540 × 304 unless set before) inside 90 % of the
    /// display's usable area (see startingWindowSize).
    int windowWidth = 0;
    int windowHeight = 0;
    bool fullscreen = false;
    /// Most game time one display frame catches up, seconds (whole steps; after a longer
    /// hitch the game slows down instead).
    float maxFrameTime = 1.0f / 15.0f;
    /// When set, each of a window's display frames runs exactly one step of this many seconds,
    /// whatever the clock says, and draws it as it is (scripted runs then show the same
    /// pictures as headless ones).
    double fixedFrameTime = 0;
    /// Headless: 0 runs one step per frame; a rate simulates a display of that many frames a
    /// second, whose frames run the steps due by then and draw between them as a window's do.
    double headlessDisplayRate = 0;
    /// Stop after this many seconds of game steps (0: run until Director::end or the window closes;
    /// headless with 0 also runs until end()).
    double runForSeconds = 0;
    /// When set, the last frame is written there as PNG. A window's picture is read back from
    /// its own renderer before the last frame is presented (what the player saw, bars
    /// included, at the drawable's pixel size); headless, the last frame is drawn with the
    /// software renderer at headlessWidth × headlessHeight.
    std::string screenshotPath;
    /// What run() returns when the screenshot could not be written (every write and the
    /// close are checked).
    static constexpr int kScreenshotFailed = 2;
    int headlessWidth = 1080;
    int headlessHeight = 608;
    /// Drawing-context bits asked for before the window exists (OpenGL renderers).
    struct ContextBits {
        int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
    } contextBits;
};

class Application {
  public:
    explicit Application(ApplicationConfig config);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// Called before each game step with the step's number and the game seconds so far
    /// (scripted input feeds Director::queueTouch from here, so a script's events land in the
    /// same steps at every display rate).
    void setFrameHook(std::function<void(uint64_t frame, double time)> hook) {
        hook_ = std::move(hook);
    }

    /// Runs until the director ends, the window closes or runForSeconds passes. Returns the
    /// process exit code (0 on a normal end; 1 when launching failed or no window could open).
    int run(AppDelegate& delegate);

    [[nodiscard]] const ApplicationConfig& config() const { return config_; }

  private:
    int runHeadless(AppDelegate& delegate);
    [[nodiscard]] double displayPeriod() const;
    int runWindowed(AppDelegate& delegate);
    void toggleFullscreen();
    [[nodiscard]] Size chooseWindowSize() const;

    ApplicationConfig config_;
    std::function<void(uint64_t, double)> hook_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace vmq
