#pragma once
// The test kit: the director on the headless backend (no window, no audio device), time that
// moves only when the test says so, input in design points, node lookup and screenshots.
//
//   vmq::testing::HeadlessApp app;                 // "res/" on the search paths
//   app.run(MyScene::create());                    // first scene, entered
//   app.advance(1.0);                              // 60 frames of exactly 1/60 s
//   app.tap(270, 152);                             // down + up, then one frame
//   app.key(vmq::KeyCode::Back);
//   vmq::Node* n = app.find("playButton");
//   EXPECT_EQ(app.audio().countOf(vmq::AudioOp::PlayEffect), 1u);
//
// One HeadlessApp at a time (the director is process-wide); it resets the director, the
// caches, the search paths, the audio layer (a recording backend) and the store (an empty
// in-memory one) when it starts and again when it ends. Pictures are decoded only when drawn
// (a screenshot) or read (Texture::surface()): the rest of a headless run needs their sizes.

#include <functional>
#include <string>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/backend/CountingRenderer.h"
#include "engine/director/Director.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace vmq {
class KeyValueStore;
}

namespace vmq::testing {

struct HeadlessOptions {
    /// Folder the search paths start from ("" = the working folder; tests run from the
    /// repository root).
    std::string resourceRoot;
    /// Design size and the pixel size screenshots are taken at.
    Size design{540, 304};
    Size frame{1080, 608};
};

class HeadlessApp {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit HeadlessApp(const HeadlessOptions& options = {});
    ~HeadlessApp();
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    [[nodiscard]] Director& director() { return Director::instance(); }
    /// Runs `scene` first (or pushes it when one runs) and steps one frame so it has entered.
    void run(Scene* scene);
    /// The top scene.
    [[nodiscard]] Scene* scene() const { return Director::instance().runningScene(); }

    /// Steps whole frames of exactly 1/60 s covering `seconds` (rounded to the nearest frame;
    /// at least one for any positive time). Nothing runs while the animation is stopped.
    void advance(double seconds);
    /// Steps `n` frames.
    void frames(int n = 1);
    /// Steps whole frames until `done` holds or `limitSeconds` of game time have passed; true if
    /// it held (checked before each frame and once more at the end).
    bool advanceUntil(const std::function<bool()>& done, double limitSeconds);

    /// A touch down and up at (x, y) design points, then one frame.
    void tap(float x, float y);
    void tap(Vec2 p) { tap(p.x, p.y); }
    /// The parts of a touch, each queued for the next frame (call frames() to deliver).
    void touchDown(float x, float y, int id = 0);
    void touchMove(float x, float y, int id = 0);
    void touchUp(float x, float y, int id = 0);
    /// A key press and release, then one frame.
    void key(KeyCode code);

    /// The first node named `name` in the top scene (depth first), or null.
    [[nodiscard]] Node* find(const std::string& name) const;

    /// Draws the top scene with the software renderer into a surface of the frame size and
    /// writes it as PNG. False (logged) when it cannot.
    bool screenshot(const std::string& path);

    /// Sends the app to the background / back (stops / restarts the animation loop).
    void background() { Director::instance().stopAnimation(); }
    void foreground() { Director::instance().startAnimation(); }

    [[nodiscard]] RecordingAudioBackend& audio() { return *audio_; }
    [[nodiscard]] KeyValueStore& store();
    [[nodiscard]] CountingRenderer& renderer() { return renderer_; }
    /// Frames stepped since start.
    [[nodiscard]] uint64_t frameCount() const { return Director::instance().frameCount(); }

  private:
    void resetWorld();

    HeadlessOptions options_;
    CountingRenderer renderer_;
    RecordingAudioBackend* audio_ = nullptr;
};

}  // namespace vmq::testing
