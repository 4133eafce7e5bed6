// The desktop host's quit question: it pauses what runs, takes every touch, and "Keep playing"
// leaves the game exactly as it found it.

#include "overlays/QuitDialog.h"

#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "tests/game/LayoutCheck.h"

namespace {

// Each test runs on its own headless app with an empty scene as the screen under the dialog. The
// quit callbacks only count in quits, so a test can tell a quit from a plain close.
class QuitDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = vmq::Scene::create();
        app.run(scene);
    }
    // The bounding box is in the parent's coordinates, so its middle is converted through the
    // parent; converting through the item itself would count the item's own position twice.
    void tapOn(const vmq::Node* item) {
        const vmq::Rect box = item->getBoundingBox();
        const vmq::Vec2 p = item->getParent()->convertToWorldSpace({box.midX(), box.midY()});
        app.tap(p);
    }

    vmq::testing::HeadlessApp app;
    // Declared after app, so this reference is dropped before the app is destroyed.
    vmq::RefPtr<vmq::Scene> scene;
    int quits = 0;
};

TEST_F(QuitDialogTest, EveryWordFitsInsideItsButtonAndTheBoard) {
    QuitDialog* dialog = QuitDialog::toggle(nullptr);
    ASSERT_NE(dialog, nullptr);
    // The area runs from (0, 0) in the parent's content space, so the check means something only
    // for a direct child of the node whose size is passed.
    const auto inside = [](const vmq::Node* n, const vmq::Size& area) {
        const vmq::Rect box = n->getBoundingBox();
        return box.minX() >= 0 && box.maxX() <= area.width && box.minY() >= 0 &&
               box.maxY() <= area.height;
    };
    EXPECT_TRUE(inside(dialog->widgets().title, dialog->widgets().board->getContentSize()));
    for (vmq::MenuItemSprite* b : {dialog->widgets().keepButton, dialog->widgets().quitButton}) {
        const vmq::Node* face = b->getNormalImage();
        int labels = 0;
        for (const vmq::Node* n : face->children()) {
            if (!dynamic_cast<const vmq::Label*>(n)) continue;
            ++labels;
            EXPECT_TRUE(inside(n, face->getContentSize()))
                << dynamic_cast<const vmq::Label*>(n)->getString();
        }
        // Without this count, a button with no label at all would pass, since the loop above would
        // have nothing to measure.
        EXPECT_EQ(labels, 1);
    }
    dialog->keepPlaying();
}

// Drawn as the panels are: the question and both answers clear of the rims of the board and
// the pills they are written on, each answer at the same place in its pill (right of its icon).
TEST_F(QuitDialogTest, TheWordsKeepOffTheRimsAndTheAnswersMatch) {
    QuitDialog* dialog = QuitDialog::toggle(nullptr);
    ASSERT_NE(dialog, nullptr);
    layoutcheck::expectTextsClearOfBorders(dialog, "quit question", 1.0f);
    std::vector<float> offsets;
    for (const auto& t : layoutcheck::textsOnPictures(dialog)) {
        // Leaving out the title and any text that lies on no picture should leave just the two
        // answers.
        if (t.text == dialog->widgets().title || !t.picture) continue;
        // The distance is taken from the pill's left edge, which makes the two pills comparable
        // wherever they stand: a word centred at 180 in a pill starting at 100 gives 80, and the
        // other answer must come within 1 of that.
        offsets.push_back(layoutcheck::drawnBox(t.text).midX() -
                          layoutcheck::drawnBox(t.picture).minX());
    }
    // Asserted, not just expected, because the next line indexes both entries.
    ASSERT_EQ(offsets.size(), 2u);
    EXPECT_NEAR(offsets[0], offsets[1], 1.0f) << "one answer sits elsewhere in its pill";
    dialog->keepPlaying();
}

TEST_F(QuitDialogTest, ShowsTheQuestionOverTheScreenAndPausesIt) {
    QuitDialog* dialog = QuitDialog::toggle([this] { ++quits; });
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(QuitDialog::showing(), dialog);
    EXPECT_EQ(dialog->getParent(), scene.get());
    EXPECT_TRUE(app.director().isPaused());
    EXPECT_EQ(dialog->widgets().title->getString(), "Quit vmqotl?");
    // The caption is a label among the children of the button's normal picture. A button without
    // one yields an empty string, which then fails the comparison instead of crashing.
    auto text = [](vmq::MenuItemSprite* b) {
        for (vmq::Node* n : b->getNormalImage()->children()) {
            if (auto* l = dynamic_cast<vmq::Label*>(n)) return l->getString();
        }
        return std::string();
    };
    EXPECT_EQ(text(dialog->widgets().quitButton), "Quit");
    EXPECT_EQ(text(dialog->widgets().keepButton), "Keep playing");
    // The answers lie on the board, apart.
    const vmq::Rect board = dialog->widgets().board->getBoundingBox();
    // The button boxes are in the board's own space, so they are held against 0 and the board's
    // size, not against its place on the screen.
    for (vmq::MenuItemSprite* b : {dialog->widgets().quitButton, dialog->widgets().keepButton}) {
        const vmq::Rect box = b->getBoundingBox();
        EXPECT_GE(box.minX(), 0);
        EXPECT_LE(box.maxX(), board.size.width);
        EXPECT_GE(box.minY(), 0);
        EXPECT_LE(box.maxY(), board.size.height);
    }
    EXPECT_FALSE(dialog->widgets().quitButton->getBoundingBox().intersectsRect(
        dialog->widgets().keepButton->getBoundingBox()));
}

TEST_F(QuitDialogTest, KeepPlayingLeavesThePauseStateAsItWas) {
    // The dialog pauses the director itself, so it has to remember the state from before it
    // opened. Always resuming on close would pass the first round and fail the second.
    for (const bool pausedBefore : {false, true}) {
        SCOPED_TRACE(pausedBefore ? "paused under it" : "running under it");
        if (pausedBefore) app.director().pause();
        QuitDialog* dialog = QuitDialog::toggle([this] { ++quits; });
        ASSERT_NE(dialog, nullptr);
        tapOn(dialog->widgets().keepButton);
        app.frames(1);
        EXPECT_EQ(QuitDialog::showing(), nullptr);
        EXPECT_EQ(app.director().isPaused(), pausedBefore);
        EXPECT_EQ(quits, 0);
        // The second round rightly ends paused, so the director is set running again here.
        app.director().resume();
    }
}

TEST_F(QuitDialogTest, QuitEndsAndTheBackKeyAgainMeansKeepPlaying) {
    QuitDialog* dialog = QuitDialog::toggle([this] { ++quits; });
    ASSERT_NE(dialog, nullptr);
    tapOn(dialog->widgets().quitButton);
    EXPECT_EQ(quits, 1);

    // The second half needs a fresh director and screen, so that the next toggle opens a new
    // dialog instead of meeting what the quit left behind.
    app.director().reset();
    scene = vmq::Scene::create();
    app.run(scene);
    ASSERT_NE(QuitDialog::toggle([this] { ++quits; }), nullptr);
    // A toggle while the dialog shows closes it and returns null. The callback passed here must
    // not run, which is why quits is still 1 at the end, from the tap in the first half.
    EXPECT_EQ(QuitDialog::toggle([this] { ++quits; }), nullptr);  // the second back key
    app.frames(1);
    EXPECT_EQ(QuitDialog::showing(), nullptr);
    EXPECT_FALSE(app.director().isPaused());
    EXPECT_EQ(quits, 1);
}

TEST_F(QuitDialogTest, NothingUnderTheDialogHearsATouch) {
    bool heard = false;
    auto below = vmq::EventListenerTouchOneByOne::create();
    // The assignment is also the return value, so the listener records the touch and claims it at
    // once.
    below->onTouchBegan = [&](const vmq::Touch&) { return heard = true; };
    scene->addTouchListener(below);
    ASSERT_NE(QuitDialog::toggle([this] { ++quits; }), nullptr);
    app.tap(20, 20);
    EXPECT_FALSE(heard);
    EXPECT_EQ(quits, 0);
}

TEST_F(QuitDialogTest, WithNoScreenTheGameEndsAtOnce) {
    app.director().reset();
    // Null comes back here too, as it does when a toggle closes the dialog; the callback having
    // run once is what tells the two apart.
    EXPECT_EQ(QuitDialog::toggle([this] { ++quits; }), nullptr);
    EXPECT_EQ(quits, 1);
}

}  // namespace
