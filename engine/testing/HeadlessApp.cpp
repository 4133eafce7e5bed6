/*
 * Runs the process-wide director without a window, in fixed steps of kFrame. The constructor
 * resets the shared singletons and then configures them; the destructor resets them again. Input
 * calls only queue events on the director, and stepping goes through frames(), which tap, key, run
 * and the advance functions call themselves.
 */
#include "engine/testing/HeadlessApp.h"

#include <cmath>

#include "engine/asset/FileUtils.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backend/SurfaceRenderer.h"
#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"

namespace vmq::testing {

HeadlessApp::HeadlessApp(const HeadlessOptions& options) : options_(options) {
    // Must come first: it clears the renderer and the on-demand pixel setting, which are set again
    // below.
    resetWorld();
    FileUtils::instance().setResourceRoot(options_.resourceRoot);
    Director& d = Director::instance();
    d.setDesignResolution(options_.design.width, options_.design.height, ResolutionPolicy::ShowAll);
    d.setFrameSize(options_.frame.width, options_.frame.height);
    d.setRenderer(&renderer_);
    d.textureCache().setPixelsOnDemand(true);
    audio_ = &AudioEngine::instance().installRecording();
}

HeadlessApp::~HeadlessApp() {
    // Also takes renderer_ out of the director, which holds a pointer to it, before the member is
    // destroyed.
    resetWorld();
    AudioEngine::instance().shutdown();
}

void HeadlessApp::resetWorld() {
    Director& d = Director::instance();
    d.reset();
    d.setRenderer(nullptr);
    d.textureCache().setPixelsOnDemand(false);
    FileUtils::instance().reset();
    KeyValueStore::instance().close();
}

KeyValueStore& HeadlessApp::store() {
    return KeyValueStore::instance();
}

void HeadlessApp::run(Scene* scene) {
    Director& d = Director::instance();
    if (d.runningScene())
        d.pushScene(scene);
    else
        d.runWithScene(scene);
    frames(1);
}

void HeadlessApp::advance(double seconds) {
    if (seconds <= 0) return;
    // 0.04 s is 2.4 frames and steps 2; 0.001 s rounds to 0 and is raised to 1.
    const long n = std::max(1L, std::lround(seconds / kFrame));
    frames(static_cast<int>(n));
}

void HeadlessApp::frames(int n) {
    Director& d = Director::instance();
    for (int i = 0; i < n; ++i) {
        if (!d.isAnimating()) continue;
        d.stepFrame(static_cast<float>(kFrame));
    }
}

bool HeadlessApp::advanceUntil(const std::function<bool()>& done, double limitSeconds) {
    // Game time is counted as the frames add it up, so a limit ends on the frame it always did.
    double elapsed = 0;
    // Elapsed time grows even when frames() steps nothing because the animation is stopped, so the
    // loop still ends. A limit of 0.04 allows three frames, starting at 0, 1/60 and 2/60.
    while (elapsed < limitSeconds) {
        if (done()) return true;
        frames(1);
        elapsed += kFrame;
    }
    return done();
}

void HeadlessApp::tap(float x, float y) {
    // Both events are queued before the one frame is stepped, with the down ahead of the up.
    touchDown(x, y);
    touchUp(x, y);
    frames(1);
}

void HeadlessApp::touchDown(float x, float y, int id) {
    Director::instance().queueTouch(TouchPhase::Began, id, {x, y});
}
void HeadlessApp::touchMove(float x, float y, int id) {
    Director::instance().queueTouch(TouchPhase::Moved, id, {x, y});
}
void HeadlessApp::touchUp(float x, float y, int id) {
    Director::instance().queueTouch(TouchPhase::Ended, id, {x, y});
}

void HeadlessApp::key(KeyCode code) {
    Director::instance().queueKey(code, true);
    Director::instance().queueKey(code, false);
    frames(1);
}

Node* HeadlessApp::find(const std::string& name) const {
    Scene* s = scene();
    if (!s) return nullptr;
    if (s->getName() == name) return s;
    return s->findChildByNameRecursive(name);
}

bool HeadlessApp::screenshot(const std::string& path) {
    // A separate renderer draws the picture, so renderer_ is not the one drawn to, and no frame is
    // stepped.
    SurfaceRenderer shot(static_cast<int>(options_.frame.width),
                         static_cast<int>(options_.frame.height));
    if (!shot.ok()) return false;
    Director::instance().drawScene(shot);
    return shot.savePng(path);
}

}  // namespace vmq::testing
