#pragma once
// Director: the scene stack, the frame step, pause and resume, and the design resolution.
//
//   auto& d = vmq::Director::instance();
//   d.setDesignResolution(540, 304, vmq::ResolutionPolicy::ShowAll);
//   d.runWithScene(title);        // first scene
//   d.pushScene(levelSelect);     // title stays alive, not running
//   d.popScene();                 // back to the title
//
// One frame (stepFrame), always in this order:
//   1. a pending scene change takes effect (the old top's onExit, the new top's onEnter);
//   2. queued touches and keys are dispatched (also while paused);
//   3. unless paused, the scheduler advances by dt: actions, per-frame updates, interval
//      callbacks;
//   4. a scene change made in 3 takes effect;
//   5. pictures decoded ahead are uploaded within the upload budget (TextureCache::uploadAhead),
//      the running scene is drawn; nodes removed during the frame are released.
// A live loop runs steps 1-4 (step) as many times as fixed steps are due and then draws once
// (drawBetweenSteps): each node is shown where it was at the display frame's time, between
// the places the last steps gave it (Node::getPoseAt).
// pushScene / popScene change the stack at once (runningScene() is the new top) but the
// switch of which scene runs happens at the next of steps 1 or 4, so a callback that pops its
// own scene finishes safely.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/asset/TextureCache.h"
#include "engine/backend/Renderer.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/director/ResolutionPolicy.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyCode.h"
#include "engine/time/Scheduler.h"

namespace vmq {

class Scene;

class Director {
  public:
    /// The game's director, or the DirectorWorld's being visited
    /// (engine/director/DirectorWorld.h).
    [[nodiscard]] static Director& instance();

    // --- view -----------------------------------------------------------------------------
    /// Design size in points (default 540 × 304, ShowAll).
    void setDesignResolution(float width, float height, ResolutionPolicy policy);
    [[nodiscard]] Size getDesignResolution() const { return design_; }
    /// The output in pixels (window drawable or offscreen surface); recomputes the viewport.
    void setFrameSize(float pixelWidth, float pixelHeight);
    [[nodiscard]] Size getFrameSize() const { return frame_; }
    /// The design size (the scene's size).
    [[nodiscard]] Size getWinSize() const { return design_; }
    /// The part of the design area that is on screen (all of it with ShowAll).
    [[nodiscard]] Size visibleSize() const;
    [[nodiscard]] Vec2 visibleOrigin() const;
    [[nodiscard]] Size getVisibleSize() const { return visibleSize(); }
    [[nodiscard]] Vec2 getVisibleOrigin() const { return visibleOrigin(); }
    /// Design points <-> output pixels (pixels y down from the top-left).
    [[nodiscard]] const Viewport& viewport() const { return viewport_; }
    [[nodiscard]] Vec2 pixelToDesign(Vec2 pixel) const { return viewport_.toDesign(pixel); }

    // --- scene stack ----------------------------------------------------------------------
    /// Starts with `scene` as the only scene (ignored, with a log line, when one runs).
    void runWithScene(Scene* scene);
    /// Puts `scene` on top; the one below stays alive but stops running.
    void pushScene(Scene* scene);
    /// Removes the top scene; the one below runs again. Popping the last scene ends the game.
    void popScene();
    /// Pops `count` scenes (popping all of them ends the game).
    void popScenes(int count);
    /// The top of the stack (null when empty).
    [[nodiscard]] Scene* runningScene() const;
    [[nodiscard]] Scene* getRunningScene() const { return runningScene(); }
    [[nodiscard]] size_t sceneCount() const { return stack_.size(); }

    // --- time -----------------------------------------------------------------------------
    /// Stops the scheduler for every scene (nothing moves); touches and drawing go on.
    void pause();
    void resume();
    [[nodiscard]] bool isPaused() const { return paused_; }
    /// Stops / restarts the frame loop (background / foreground): while stopped the loop draws
    /// nothing and no callback runs; no time accrues.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    [[nodiscard]] bool isAnimating() const { return animating_; }
    /// Asks the loop to end after this frame.
    void end() { ended_ = true; }
    [[nodiscard]] bool hasEnded() const { return ended_; }

    /// One frame of `dt` seconds (see the order above): step(dt), then draw().
    void stepFrame(float dt);
    /// Steps 1-4 of a frame: scene changes, input, and `dt` seconds of the scheduler.
    void step(float dt);
    /// Step 5, showing every node as it is now.
    void draw();
    /// Step 5 for a display frame `fraction` (0 to 1) of a step after the last step: every
    /// node is drawn where it was kDrawDelaySteps - `fraction` steps before the last step
    /// ended. While paused (game time stands still) nodes are drawn as they are.
    void drawBetweenSteps(double fraction);
    /// The game time drawBetweenSteps(`fraction`) shows (MotionClock::latest() while paused).
    [[nodiscard]] double drawTimeBetweenSteps(double fraction) const;
    /// How far behind the last step a display frame at its time draws, in steps: one to have
    /// the next place of every node, and one more for changes due between two steps (0.01 s
    /// motions inside a 1/60 s step), so nothing waits for its next change while it moves.
    static constexpr double kDrawDelaySteps = 2;
    /// Draws the running scene into `renderer` now (screenshots).
    void drawScene(Renderer& renderer);
    [[nodiscard]] uint64_t frameCount() const { return frames_; }
    /// Game seconds stepped (paused frames do not count).
    [[nodiscard]] double totalTime() const { return time_; }

    // --- input ----------------------------------------------------------------------------
    /// Queues a touch for the next frame's input step (`location` in design points).
    void queueTouch(TouchPhase phase, int id, Vec2 location);
    void queueKey(KeyCode key, bool pressed);
    /// Queues typed text (UTF-8) for the next frame.
    void queueText(std::string text);
    /// Dispatches what is queued now.
    void dispatchQueuedInput();

    /// One touch or key as it is dispatched.
    struct InputEvent {
        bool isKey = false;
        TouchPhase phase = TouchPhase::Began;  ///< touches
        int id = 0;                            ///< touches
        Vec2 location;                         ///< touches, design points
        KeyCode key = KeyCode::Unknown;        ///< keys
        bool pressed = false;                  ///< keys
        /// Typed text (UTF-8); when set, the event is text, not a key (isKey, key Unknown).
        std::string text;
    };
    /// Called with every touch and key just before it is dispatched, in dispatch order (for
    /// recording a run); an empty function removes it. Cleared by reset().
    void setInputObserver(std::function<void(const InputEvent&)> observer) {
        inputObserver_ = std::move(observer);
    }

    // --- services -------------------------------------------------------------------------
    [[nodiscard]] Scheduler& scheduler() { return scheduler_; }
    [[nodiscard]] ActionManager& actionManager() { return scheduler_.actionManager(); }
    [[nodiscard]] EventDispatcher& eventDispatcher() { return dispatcher_; }
    [[nodiscard]] TextureCache& textureCache() { return textures_; }
    /// Where frames are drawn (null: not drawn). Not owned.
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    [[nodiscard]] Renderer* renderer() const { return renderer_; }
    /// Main-thread milliseconds each frame may spend uploading pictures decoded ahead (2 ms).
    void setUploadBudget(double ms) { uploadBudgetMs_ = ms; }
    /// Colour of the letterbox bars and what no layer covers.
    void setClearColor(Color4B c) { clear_ = c; }

    /// Keeps `object` alive until the end of the current frame (removed nodes, popped scenes).
    void deferRelease(Ref* object);
    /// Empties the stack (cleaning every scene up), the scheduler, the listeners, the caches
    /// and the queued input, and clears pause/end flags. For tests and shutdown.
    void reset();

  private:
    friend class DirectorWorld;
    Director();
    /// Makes `director` the one instance() answers with; returns the one before.
    static Director* makeActive(Director* director);
    /// The part of reset() that is this director's alone: its scenes, scheduler, listeners,
    /// queued input, deferred releases and textures (not the process-wide caches).
    void dropWorld();

    void applySceneChange();
    void releaseDeferred();
    void updateViewport();
    void drawAt(double drawTime);

    Size design_{540, 304};
    double uploadBudgetMs_ = 2.0;
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
    Size frame_{540, 304};
    Viewport viewport_;
    std::vector<RefPtr<Scene>> stack_;
    RefPtr<Scene> current_;  // the scene that has entered (runs)
    Scheduler scheduler_;
    EventDispatcher dispatcher_;
    TextureCache textures_;
    Renderer* renderer_ = nullptr;
    Color4B clear_{0, 0, 0, 255};
    std::vector<InputEvent> input_;
    std::vector<InputEvent> inputScratch_;
    std::function<void(const InputEvent&)> inputObserver_;
    std::vector<RefPtr<Ref>> deferred_;
    std::vector<RefPtr<Ref>> deferredScratch_;
    bool paused_ = false;
    bool animating_ = true;
    bool ended_ = false;
    uint64_t frames_ = 0;
    double time_ = 0;
    double lastStep_ = 0;
};

}  // namespace vmq
