// The editor scene driven by touches as a player drives it: place from the palette, try the
// level, come back to the same editing state.

#include "editor/EditorScene.h"
#include "editor/SharedLevel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "core/MemorySaveStore.h"
#include "core/SceneNavigator.h"
#include "engine/asset/FileUtils.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/LogCapture.h"
#include "level/GameFunc.h"
#include "level/LevelScenes.h"
#include "overlays/GameOver.h"
#include "tests/kit/core/ScopedSaveStore.h"
#include "tests/kit/editor/EditorControls.h"

namespace fs = std::filesystem;

namespace {

using namespace editortest;

class EditorSceneTest : public ::testing::Test {
  protected:
    const vmq::testing::LogCapture quiet;  // the warnings stay out of the output
    EditorSceneTest() {
        registerLevelScenes();
        vmq::FileUtils::instance().addSearchPath("res");
        folder =
            fs::temp_directory_path() / ("vmq-editor-" + std::to_string(std::random_device{}()));
        app.director().runWithScene(vmq::Scene::create());
        app.director().pushScene(
            leveledit::EditorScene::createScene(leveledit::LevelDraft::empty(1), folder, {}));
        app.frames(1);
    }
    ~EditorSceneTest() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    [[nodiscard]] leveledit::EditorScene* editor() {
        return leveledit::EditorScene::of(app.director().runningScene());
    }

    vmq::testing::HeadlessApp app;
    MemorySaveStore store;
    const kit::ScopedSaveStore currentStore{store};
    fs::path folder;
};

TEST_F(EditorSceneTest, TryItPlaysTheLevelAndComesBackToTheSameEditingState) {
    ASSERT_NE(editor(), nullptr);
    app.tap(kNormalRingTile);
    app.tap(200, 150);
    ASSERT_EQ(editor()->draft().objects().size(), 3u);
    const int chosen = editor()->selected();
    EXPECT_EQ(chosen, 2) << "the new ring is chosen";
    const std::string file = editor()->draft().file();

    app.tap(kTry);
    app.frames(2);
    const GameFunc* level = levelLayerOf(app.director().runningScene());
    ASSERT_NE(level, nullptr) << "the level plays over the editor";
    ASSERT_NE(level->ownLevel(), nullptr);
    EXPECT_EQ(level->ownLevel()->xml, file);

    app.director().popScene();
    app.frames(2);
    ASSERT_NE(editor(), nullptr) << "back in the editor";
    EXPECT_EQ(editor()->draft().file(), file);
    EXPECT_EQ(editor()->selected(), chosen);
    std::ifstream saved(folder / editor()->file());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), file);

    // The editing goes on where it was: the placement is still one undo away.
    app.tap(kUndo);
    EXPECT_EQ(editor()->draft().objects().size(), 2u);
}

TEST_F(EditorSceneTest, DraggingAnObjectMovesItAndPanningMovesOnlyTheView) {
    app.tap(kNormalRingTile);
    app.tap(200, 150);
    const auto ring = editor()->draft().objects()[2];
    // A drag from the ring moves it by the drag over the zoom.
    vmq::Director& d = app.director();
    d.queueTouch(vmq::TouchPhase::Began, 0, {200, 150});
    app.frames(1);
    for (int k = 1; k <= 10; ++k) {
        d.queueTouch(vmq::TouchPhase::Moved, 0, {200 + 4.0f * static_cast<float>(k), 150});
        app.frames(1);
    }
    d.queueTouch(vmq::TouchPhase::Ended, 0, {240, 150});
    app.frames(1);
    const auto moved = editor()->draft().objects()[2];
    EXPECT_NEAR(moved.x - ring.x, 40 / editor()->zoom(), 2);
    EXPECT_EQ(moved.y, ring.y);
    // A drag on empty map pans: no object moves.
    const std::string before = editor()->draft().file();
    d.queueTouch(vmq::TouchPhase::Began, 0, {400, 260});
    app.frames(1);
    d.queueTouch(vmq::TouchPhase::Moved, 0, {300, 240});
    app.frames(1);
    d.queueTouch(vmq::TouchPhase::Ended, 0, {300, 240});
    app.frames(1);
    EXPECT_EQ(editor()->draft().file(), before);
}

// A player's own level has no level number; its end board shows the target person of the
// level's own chapter, not chapter 1's.
TEST_F(EditorSceneTest, AnOwnLevelsEndBoardShowsItsOwnChaptersTarget) {
    // Nothing to land on: the character falls off the map and the game-over board opens.
    std::string error;
    const auto level =
        leveledit::checkSharedLevel(leveledit::LevelDraft::empty(4).file(), "levels/x", error);
    ASSERT_TRUE(level) << error;
    ASSERT_TRUE(SceneNavigator::pushOwnLevel(level->own));
    const GameOver* over = nullptr;
    for (int k = 0; k < 60 * 12 && !over; ++k) {
        app.frames(1);
        for (const auto& child : app.director().runningScene()->children()) {
            if (auto* o = dynamic_cast<const GameOver*>(child.get())) over = o;
        }
    }
    ASSERT_NE(over, nullptr) << "no game-over board";
    app.advance(1.0);
    const vmq::Texture* t = over->widgets().failPicture->getTexture();
    ASSERT_NE(t, nullptr);
    EXPECT_NE(t->name().find("die_gay"), std::string::npos) << t->name();
}

}  // namespace
