/*
 * Builds level scenes, puts them on the director's stack and draws random level numbers. Running,
 * pushing and replacing a level share one build step and touch the director only once it has
 * returned a scene, so a failed build leaves the stack as it was.
 */
#include "app/SceneNavigator.h"

#include <ctime>
#include <random>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "level/GameFunc.h"

namespace {

std::mt19937& levelDraw() {
    static std::mt19937 gen(static_cast<std::uint32_t>(std::time(nullptr)));
    return gen;
}

}  // namespace

vmq::RefPtr<vmq::Scene> SceneNavigator::buildLevelScene(int stage) {
    vmq::RefPtr<vmq::Scene> scene = GameFunc::createScene();
    GameFunc* level = levelLayerOf(scene);
    if (!level) {
        vmq::logError("level {}: the level scene could not be built", stage);
        return nullptr;
    }
    // Stored before the set-up runs, so that initWithStage can already read the number from the
    // layer.
    level->stage = stage;
    level->initWithStage(stage);
    return scene;
}

bool SceneNavigator::runLevel(int stage) {
    vmq::RefPtr<vmq::Scene> scene = buildLevelScene(stage);
    if (!scene) return false;
    vmq::Director::instance().runWithScene(scene);
    return true;
}

bool SceneNavigator::pushLevel(int stage) {
    vmq::RefPtr<vmq::Scene> scene = buildLevelScene(stage);
    if (!scene) return false;
    vmq::Director::instance().pushScene(scene);
    return true;
}

bool SceneNavigator::replaceLevel(int stage) {
    // Built before the pop, so a level that cannot be built leaves the current one in place
    // instead of an empty stack (which would end the game).
    vmq::RefPtr<vmq::Scene> scene = buildLevelScene(stage);
    if (!scene) return false;
    vmq::Director& director = vmq::Director::instance();
    director.popScene();
    director.pushScene(scene);
    return true;
}

int SceneNavigator::randomLevel() {
    const std::uint32_t r = levelDraw()();
    // The remainder is 0 to 47, so adding 1 gives 1 to 48: a draw of 47 gives level 48, a draw of
    // 48 gives level 1.
    return static_cast<int>(r % 48) + 1;
}

void SceneNavigator::seedRandomLevels(std::uint32_t seed) {
    levelDraw().seed(seed);
}

GameFunc* SceneNavigator::levelLayerOf(vmq::Scene* scene) {
    if (!scene) return nullptr;
    // A child that has the tag but is not a GameFunc gives null too.
    return dynamic_cast<GameFunc*>(scene->getChildByTag(GameFunc::kTag));
}
