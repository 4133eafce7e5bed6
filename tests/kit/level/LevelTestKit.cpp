/*
 * Runs real level scenes under a headless director for the play tests. The constructor prepares
 * the search path, startWith writes a level file before start builds the scene from it, and later
 * calls find the level layer again by its tag.
 */
#include "tests/kit/level/LevelTestKit.h"

#include <gtest/gtest.h>

#include "engine/asset/FileUtils.h"
#include "engine/director/Director.h"
#include "level/LevelScenes.h"

namespace leveltest {

LevelTest::LevelTest() {
    registerLevelScenes();
    std::filesystem::create_directories(folder / "tmx");
    // Paths are added to the front, so the order matters: the test's own folder comes last and its
    // levels win over the fixtures.
    vmq::FileUtils::instance().addSearchPath(
        std::string(VMQ_SOURCE_DIR) + "/tests/game/level/fixtures", true);
    vmq::FileUtils::instance().addSearchPath(folder.string(), true);
}

GameFunc* LevelTest::start(int stage) {
    vmq::RefPtr<vmq::Scene> scene = GameFunc::createSceneForStage(stage);
    if (!scene) return nullptr;
    vmq::Director& d = vmq::Director::instance();
    // Only the first scene starts the director; a later one is pushed over it, which lets leave()
    // pop it again.
    if (d.runningScene()) {
        d.pushScene(scene);
    } else {
        d.runWithScene(scene);
    }
    app.advance(1.0 / 60);
    return static_cast<GameFunc*>(scene->getChildByTag(GameFunc::kTag));
}

GameFunc* LevelTest::startWith(int stage, const std::vector<PlacedObject>& objects) {
    kit::writeLevelFile(folder, stage, objects);
    return start(stage);
}

void LevelTest::holdAt(GameFunc* g, float x, float y) {
    g->stopaction();
    // Each key must match the name its callback was scheduled under.
    g->unschedule("rotatewiteCircle");
    g->unschedule("moveleft");
    g->unschedule("moveright");
    g->unschedule("checkangle");
    g->state().player->setVisible(true);
    g->state().player->setRotation(0);
    g->state().player->setScale(g->state().playerScale);
    g->state().player->setPosition(x, y);
}

void LevelTest::leave() {
    vmq::Director::instance().popScene();
    app.advance(1.0 / 60);
}

GameFunc* LevelTest::running() const {
    vmq::Scene* scene = vmq::Director::instance().runningScene();
    return scene ? static_cast<GameFunc*>(scene->getChildByTag(GameFunc::kTag)) : nullptr;
}

}  // namespace leveltest
