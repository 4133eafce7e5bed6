#include "tests/kit/overlays/PanelTestKit.h"

#include "core/SceneNavigator.h"
#include "engine/asset/FileUtils.h"
#include "engine/director/Director.h"
#include "level/LevelScenes.h"
#include "menus/startScene.h"
#include "overlays/GameOver.h"
#include "tests/kit/stamina/StoredClock.h"

namespace paneltest {

// Window, rose and ring share x 200, so the fall from y 412 passes the rose at 340 before the ring
// at 262. The goal lies 130 points to the right, level with the ring's centre.
std::vector<PlacedObject> winnableLevel() {
    return {{.kind = ObjectKind::StartWindow, .x = 200, .y = 412, .scale = 0.5f},
            {.kind = ObjectKind::NormalRing, .x = 200, .y = 262, .scale = 1, .rotatetime = 4},
            {.kind = ObjectKind::Rose, .x = 200, .y = 340},
            {.kind = ObjectKind::GoalWindow, .x = 330, .y = 262}};
}

// The gear sits straight below the window, 150 points down, so no tap is needed to reach it.
std::vector<PlacedObject> deadlyLevel() {
    return {{.kind = ObjectKind::StartWindow, .x = 300, .y = 412, .scale = 0.5f},
            {.kind = ObjectKind::Gear, .x = 300, .y = 262, .scale = 1}};
}

PanelTest::PanelTest(bool levelPictures) {
    registerLevelScenes();
    startScene::refreshTL = startScene::isFull = startScene::backToSelect = false;
    startScene::movepageView = startScene::refreshMG = false;
    startScene::MusicOn = startScene::EffectOn = true;
    GameOver::dogdie = GameOver::man = GameOver::overSide = false;
    std::filesystem::create_directories(folder / "tmx");
    // The level tests' small pictures and background, then this test's own level files.
    if (levelPictures) {
        vmq::FileUtils::instance().addSearchPath(
            std::string(VMQ_SOURCE_DIR) + "/tests/game/level/fixtures", true);
    }
    // Added last so that it comes ahead of the fixture levels.
    vmq::FileUtils::instance().addSearchPath(folder.string(), true);
}

vmq::Scene* PanelTest::pushBelow() {
    auto screen = vmq::Scene::create();
    app.run(screen);
    return screen;
}

vmq::Scene* PanelTest::openLevelStandIn() {
    below = pushBelow();
    vmq::RefPtr<vmq::Scene> level = vmq::Scene::create();
    app.run(level);
    return level.get();
}

GameFunc* PanelTest::startLevel(int stage, const std::vector<PlacedObject>& objects) {
    // The file must be in place before the scene is built from it.
    kit::writeLevelFile(folder, stage, objects);
    vmq::RefPtr<vmq::Scene> scene = SceneNavigator::buildLevelScene(stage);
    if (!scene) return nullptr;
    app.run(scene);
    return levelLayerOf(scene);
}

GameFunc* PanelTest::running() const {
    return levelLayerOf(app.scene());
}

void PanelTest::tapOn(vmq::Node* node) {
    // On null this records a failure and leaves only tapOn; the calling test carries on.
    ASSERT_NE(node, nullptr);
    // The box is in the parent's coordinates, so the parent's transform takes it to the world. A
    // world box at (100, 40) sized 60 by 20 is tapped at (130, 50).
    vmq::Rect box = node->getBoundingBox();
    if (vmq::Node* parent = node->getParent())
        box = parent->getNodeToWorldTransform().applyToRect(box);
    app.tap(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
}

void PanelTest::storeClock(int countmin, int countsec) {
    // Uses the fake clock's time as the saved date, so no time has passed until the test moves
    // that clock.
    kit::storeRunningClock(store, wall.now(), countmin, countsec);
}

}  // namespace paneltest
