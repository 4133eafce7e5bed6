#pragma once
// The game's answer to the application loop: at launch it sets up the design area and the search
// path and runs the first screen; going to the background stops the frame loop and coming back
// restarts it (no sound is touched, nothing is saved).
//
// The first screen is the title. A level asked for on the command line opens over the screens a
// player would have passed on the way to it, so every panel of the level that pops or replaces
// it finds them there: title, level select (turned to the level's chapter), level in normal
// mode; title, level in extreme mode, as the title's extreme button pushes it.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/AppDelegate.h"

namespace levelplay {
struct OwnLevel;
}

struct LaunchPlan {
    /// Level to open first (1..48); 0 opens the title screen.
    int level = 1;
    /// Start it as a new extreme-mode run instead of normal mode.
    bool extreme = false;
    /// Decode pictures ahead on worker threads (windowed runs; headless runs decode in place).
    bool decodeAhead = false;
    /// Open the sound device once the first frame is on screen, not before it (windowed runs:
    /// the title shows sooner; the game runs silent until then, its music carried over).
    bool soundAfterFirstFrame = false;
    /// Draw the finer pictures (res/3x) when the window is over twice the design size
    /// (windowed runs; a headless run's pictures do not depend on its frame size).
    bool finerPictures = false;
};

class GameAppDelegate final : public vmq::AppDelegate {
  public:
    /// Hands the level builder to the scene flow, so every screen can open levels.
    explicit GameAppDelegate(LaunchPlan plan);

    /// Opens `level`, a player's own level, first instead of the plan's level: over the
    /// title, in normal mode, no heart spent. Call before the application runs.
    void openOwnLevelFirst(std::shared_ptr<const levelplay::OwnLevel> level) {
        ownLevel_ = std::move(level);
    }

    /// Starts decoding the first screen's pictures while the window opens (see startPictures).
    void applicationWillOpenWindow() override;
    /// Where the launch runs over frames: the screens set up (see setUpScreens), then one of
    /// the title's pictures decoded and uploaded a call, so building the title decodes nothing.
    double prepareLaunch() override;
    /// The screens set up (unless prepareLaunch did), the first scene, the host's ad settings.
    /// False when the first scene cannot be built.
    bool applicationDidFinishLaunching() override;

    /// Prepares the save for starting `plan` as the level select or the title would: loads the
    /// saved music and sound switches, then normal mode spends a heart (when one is left),
    /// extreme mode starts a new run.
    static void prepareStart(const LaunchPlan& plan);

  private:
    /// Builds the stack for a level opened from the command line (see above). False when the
    /// level cannot be built.
    static bool openLevelOverMenus(const LaunchPlan& plan);
    /// Opens `ownLevel_` over the title. False when it cannot be built.
    bool openOwnLevelOverTitle();
    /// "res" on the search paths and, with `plan_.decodeAhead`, the decode workers; once.
    void startPictures();
    /// Design resolution 540 × 304 show-all, the gate of screens whose files are still on their
    /// way, the pictures started and the finer set chosen for the window's scale; once.
    void setUpScreens();
    /// Opens the sound device in the frame after the first one.
    static void openSoundAfterFirstFrame();

    LaunchPlan plan_;
    std::shared_ptr<const levelplay::OwnLevel> ownLevel_;
    bool picturesStarted_ = false;
    bool screensSetUp_ = false;
    /// The pictures prepareLaunch readies, and how many of them are.
    std::optional<std::vector<std::string>> launchPictures_;
    std::size_t launchPicturesReady_ = 0;
};
