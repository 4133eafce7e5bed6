/*
 * Drives ToastView through a headless app: texts go in through show(), frames and time are
 * advanced by hand, and showing() tells which toast is up, or null for none. The tests cover the
 * queue's order and timing, the move to a new scene, and the fit on the screen.
 */
#include "platform/ToastView.h"

#include <gtest/gtest.h>

#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/LogCapture.h"
#include "tests/kit/platform/EmptyToastQueue.h"

namespace {

// A scene that counts the taps it hears, to see the toast takes none.
struct TapCounter {
    vmq::RefPtr<vmq::Scene> scene = vmq::Scene::create();
    int taps = 0;
    TapCounter() {
        auto listener = vmq::EventListenerTouchOneByOne::create();
        // The lambda keeps a pointer to this counter, so the object must stay in place, uncopied,
        // for as long as its scene can receive taps.
        listener->onTouchBegan = [this](const vmq::Touch&) {
            ++taps;
            return true;
        };
        scene->addTouchListener(listener);
    }
};

class ToastViewTest : public ::testing::Test {
  protected:
    vmq::testing::HeadlessApp app;
    // Declared after app, so it is destroyed first, while the app is still there.
    const kit::EmptyToastQueue toasts;
};

// Three calls make two toasts, because the repeated text is dropped; the log count of 2 at the end
// confirms it.
TEST_F(ToastViewTest, ShowsEachToastForItsTimeOneAfterAnother) {
    vmq::testing::LogCapture log;
    TapCounter below;
    app.run(below.scene);
    ToastView::show("Disk full - progress kept, saved when there is room");
    ToastView::show("Disk full - progress kept, saved when there is room");  // not twice
    ToastView::show("Progress saved");
    app.frames(1);
    ASSERT_NE(ToastView::showing(), nullptr);
    EXPECT_EQ(ToastView::showing()->textLabel()->getString(),
              "Disk full - progress kept, saved when there is room");
    EXPECT_EQ(ToastView::showing()->getParent(), below.scene.get());
    app.tap(270, 20);  // on the toast: play under it goes on
    EXPECT_EQ(below.taps, 1);

    // Exactly one toast's time: the first is gone and the second is already up, with no gap
    // between them.
    app.advance(static_cast<double>(ToastView::kSeconds));
    ASSERT_NE(ToastView::showing(), nullptr);
    EXPECT_EQ(ToastView::showing()->textLabel()->getString(), "Progress saved");
    // The extra 0.1 s carries the clock clearly past the end of the second toast.
    app.advance(static_cast<double>(ToastView::kSeconds) + 0.1);
    EXPECT_EQ(ToastView::showing(), nullptr);
    EXPECT_EQ(log.count("notice on screen:"), 2);
}

TEST_F(ToastViewTest, FollowsTheGameToTheNextScene) {
    TapCounter first;
    app.run(first.scene);
    ToastView::show("Cannot open the save now - progress kept, trying again");
    app.frames(1);
    TapCounter next;
    app.run(next.scene);  // pushed over the first
    // The toast changes its parent once a frame runs on the new scene, so the check comes after
    // one.
    app.frames(1);
    ASSERT_NE(ToastView::showing(), nullptr);
    EXPECT_EQ(ToastView::showing()->getParent(), next.scene.get());
}

TEST_F(ToastViewTest, ALongTextIsScaledToFitTheScreen) {
    app.run(vmq::Scene::create());
    // Long enough to overrun the screen unscaled; the bounding box below includes the node's
    // scale, so both edges are checked as drawn.
    ToastView::show(std::string(300, 'W'));
    app.frames(1);
    ASSERT_NE(ToastView::showing(), nullptr);
    const vmq::Rect box = ToastView::showing()->getBoundingBox();
    EXPECT_GE(box.minX(), 0);
    EXPECT_LE(box.maxX(), app.director().visibleSize().width);
}

}  // namespace
