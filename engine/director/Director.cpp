/*
 * Runs the game from two scene records: stack_ says which scene should run, current_ which one has
 * entered, and applySceneChange brings the second into line with the first at fixed points of
 * step(). Input and releases are buffered in a similar way, collected while callbacks run and
 * handled at set places. step() also publishes its moment to MotionClock, which the draw calls use
 * to choose the time they show.
 */
#include "engine/director/Director.h"

#include <algorithm>

#include "engine/asset/BMFont.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/MotionClock.h"

namespace vmq {

namespace {
// The director that Director::instance() answers with: the game's own, or a DirectorWorld's
// while it is visited.
Director* gActive = nullptr;
}  // namespace

Director& Director::instance() {
    // The game's own is never destroyed: nodes released at exit still reach it from their
    // destructors.
    if (!gActive) gActive = new Director();
    return *gActive;
}

Director* Director::makeActive(Director* director) {
    // Going through instance() creates the game's own director if there is none yet, so there is a
    // previous one to return.
    Director& before = instance();
    gActive = director;
    return &before;
}

Director::Director() {
    updateViewport();
}

void Director::setDesignResolution(float width, float height, ResolutionPolicy policy) {
    if (width > 0 && height > 0) design_ = {width, height};
    policy_ = policy;
    updateViewport();
}

void Director::setFrameSize(float pixelWidth, float pixelHeight) {
    if (pixelWidth > 0 && pixelHeight > 0) frame_ = {pixelWidth, pixelHeight};
    updateViewport();
}

void Director::updateViewport() {
    Viewport v;
    v.pixelWidth = frame_.width;
    v.pixelHeight = frame_.height;
    v.designWidth = design_.width;
    v.designHeight = design_.height;
    // The smaller ratio fits both axes and the rest is split into equal bars. A 1080 × 800 frame
    // with a 540 × 304 design gives ratios 2 and 2.63, so scale 2, offsetX 0 and offsetY (800 -
    // 608) / 2 = 96. The setters ignore sizes that are not positive, which keeps the divisors
    // above zero.
    const float sx = frame_.width / design_.width;
    const float sy = frame_.height / design_.height;
    v.scale = std::min(sx, sy);
    v.offsetX = (frame_.width - design_.width * v.scale) / 2;
    v.offsetY = (frame_.height - design_.height * v.scale) / 2;
    viewport_ = v;
}

Size Director::visibleSize() const {
    return design_;
}
Vec2 Director::visibleOrigin() const {
    return {0, 0};
}

// --- scene stack ----------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (!stack_.empty()) {
        logWarning("runWithScene: a scene already runs; use pushScene");
        return;
    }
    stack_.emplace_back(scene);
    // Unlike pushScene, this enters the scene before returning.
    applySceneChange();
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    stack_.emplace_back(scene);
}

void Director::popScene() {
    popScenes(1);
}

void Director::popScenes(int count) {
    for (int i = 0; i < count && !stack_.empty(); ++i) {
        RefPtr<Scene> top = stack_.back();
        stack_.pop_back();
        // The entered scene may be the one calling, so its exit is left to applySceneChange. A
        // covered scene had a covering onExit earlier and now gets a full one.
        if (top != current_) {
            // Covered (or never entered) and now gone for good.
            top->onExit();
            top->cleanup();
        }
        deferRelease(top.get());
    }
    if (stack_.empty()) end();
}

Scene* Director::runningScene() const {
    return stack_.empty() ? nullptr : stack_.back().get();
}

void Director::applySceneChange() {
    Scene* top = runningScene();
    // Only the net change counts: a scene pushed and popped between two calls never enters, and
    // the running one is not disturbed.
    if (top == current_.get()) return;
    if (current_) {
        const bool stillStacked = std::any_of(
            stack_.begin(), stack_.end(), [&](const RefPtr<Scene>& s) { return s == current_; });
        if (stillStacked) {
            // The flag marks an exit from which the scene may return, so cleanup is skipped too.
            // It must be lowered again before any other scene exits.
            Node::setCoveringExit(true);
            current_->onExit();
            Node::setCoveringExit(false);
        } else {
            current_->onExit();
            current_->cleanup();
            // current_ lets go of the scene below; this hold keeps it alive until releaseDeferred.
            deferRelease(current_.get());
        }
        // Touches in progress belong to the old screen.
        dispatcher_.cancelAllTouches();
    }
    // Set before onEnter, so a scene that pops itself while entering is seen as current and exits
    // at the next change.
    current_ = top;
    if (current_) current_->onEnter();
}

// --- time -----------------------------------------------------------------------------------

void Director::pause() {
    paused_ = true;
}
void Director::resume() {
    paused_ = false;
}

void Director::stepFrame(float dt) {
    step(dt);
    draw();
}

void Director::step(float dt) {
    applySceneChange();
    // Changes belong to the end of this step, or show at once while time stands still.
    const double end = paused_ ? time_ : time_ + static_cast<double>(dt);
    MotionClock::setMoment({end, double(dt), paused_});
    dispatchQueuedInput();
    if (!paused_) {
        scheduler_.update(dt);
        // Advances only after the scheduler, so callbacks read totalTime() as the start of the
        // step while MotionClock already holds its end.
        time_ = end;
        lastStep_ = static_cast<double>(dt);
    }
    applySceneChange();
    // Between steps time stands still, so changes made from outside show at once.
    MotionClock::setMoment({time_, double(dt), true});
    releaseDeferred();
    ++frames_;
}

void Director::draw() {
    drawAt(MotionClock::latest());
}

void Director::drawBetweenSteps(double fraction) {
    drawAt(drawTimeBetweenSteps(fraction));
}

double Director::drawTimeBetweenSteps(double fraction) const {
    if (paused_) return MotionClock::latest();
    // With time_ 10, a last step of 0.5 and fraction 0.25, this draws at 10 - 1.75 × 0.5 = 9.125.
    return time_ - (kDrawDelaySteps - std::clamp(fraction, 0.0, 1.0)) * lastStep_;
}

void Director::drawAt(double drawTime) {
    if (!renderer_) return;
    // Pictures decoded ahead go to the device in slices, inside this frame's budget.
    textures_.uploadAhead(*renderer_, uploadBudgetMs_);
    MotionClock::setDrawTime(drawTime);
    drawScene(*renderer_);
    // Restored so that a later direct drawScene call, such as a screenshot, does not inherit this
    // frame's delayed time.
    MotionClock::setDrawTime(MotionClock::latest());
}

void Director::drawScene(Renderer& renderer) {
    renderer.setViewport(viewport_);
    renderer.beginFrame(clear_);
    if (current_) current_->visit(renderer, AffineTransform::identity());
    renderer.endFrame();
}

void Director::deferRelease(Ref* object) {
    if (object) deferred_.emplace_back(object);
}

void Director::releaseDeferred() {
    // Releasing can destroy nodes whose destructors defer more: loop until quiet.
    while (!deferred_.empty()) {
        // Destructors run by clear() may append to deferred_, so the vector being emptied must be
        // a different one.
        deferredScratch_.swap(deferred_);
        deferredScratch_.clear();
    }
}

// --- input ----------------------------------------------------------------------------------

void Director::queueTouch(TouchPhase phase, int id, Vec2 location) {
    input_.push_back({false, phase, id, location, KeyCode::Unknown, false, {}});
}

void Director::queueKey(KeyCode key, bool pressed) {
    input_.push_back({true, TouchPhase::Began, 0, {}, key, pressed, {}});
}

void Director::queueText(std::string text) {
    if (text.empty()) return;
    // Text events also set isKey, which is why the dispatch loop tests the text first.
    input_.push_back({true, TouchPhase::Began, 0, {}, KeyCode::Unknown, true, std::move(text)});
}

void Director::dispatchQueuedInput() {
    if (input_.empty()) return;
    // Events queued by handlers land in the emptied input_ and wait for the next dispatch, leaving
    // this loop's vector unchanged.
    inputScratch_.swap(input_);
    for (const InputEvent& in : inputScratch_) {
        if (inputObserver_) inputObserver_(in);
        if (!in.text.empty())
            dispatcher_.dispatchText(in.text);
        else if (in.isKey)
            dispatcher_.dispatchKey(in.key, in.pressed);
        else
            dispatcher_.dispatchTouch(in.phase, in.id, in.location);
    }
    inputScratch_.clear();
}

// --- reset ----------------------------------------------------------------------------------

void Director::reset() {
    // Scenes go first, so their nodes are released before the shared frame and font caches are
    // emptied.
    dropWorld();
    SpriteFrameCache::instance().removeSpriteFrames();
    BMFont::clearCache();
    paused_ = false;
    animating_ = true;
    ended_ = false;
    frames_ = 0;
    time_ = 0;
    lastStep_ = 0;
    MotionClock::setMoment(MotionMoment{});
}

void Director::dropWorld() {
    dispatcher_.cancelAllTouches();
    input_.clear();
    inputObserver_ = nullptr;
    std::vector<RefPtr<Scene>> stack;
    // Both records are emptied before any callback, so runningScene() is null during the exits
    // below.
    stack.swap(stack_);
    RefPtr<Scene> current = std::move(current_);
    current_ = nullptr;
    if (current) {
        current->onExit();
        current->cleanup();
    }
    for (auto& s : stack) {
        if (s != current) {
            s->onExit();
            s->cleanup();
        }
    }
    scheduler_.clear();
    dispatcher_.removeAll();
    stack.clear();
    current = nullptr;
    releaseDeferred();
    // Exits, cleanups and destructors may have scheduled something since the first clear. Textures
    // go last, after the scenes' handles are dropped.
    scheduler_.clear();
    textures_.removeAllTextures();
}

}  // namespace vmq
