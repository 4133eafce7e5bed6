#include "core/SceneNavigator.h"

#include <cassert>
#include <ctime>
#include <memory>

#include "core/LevelNumbers.h"
#include "core/OwnLevel.h"
#include "core/Rand48.h"
#include "core/ScreenGate.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace {

// The extreme-mode level choice draws from a stream of its own, so that choosing a level does
// not shift the level layer's stream; --seed seeds both.
Rand48& levelDraw() {
    static Rand48 draw(static_cast<long>(std::time(nullptr)));
    return draw;
}

SceneNavigator::LevelScenes& levelScenes() {
    static SceneNavigator::LevelScenes scenes;
    return scenes;
}

// The own level a restart or retry builds again.
std::shared_ptr<const levelplay::OwnLevel>& ownLevelInPlay() {
    static std::shared_ptr<const levelplay::OwnLevel> level;
    return level;
}

// Runs `change` once the level's pictures are there (at once but in the browser game's first
// seconds). False only when it ran now and failed; a change that waited logs its own failure.
template <class Change>
bool onceArrived(int stage, Change change) {
    auto done = std::make_shared<bool>(true);
    ScreenGate::open(GatedScreen::Level, stage, [done, change] { *done = change(); });
    return *done;
}

}  // namespace

void SceneNavigator::setLevelScenes(const LevelScenes& scenes) {
    levelScenes() = scenes;
}

void SceneNavigator::pushScreen(const vmq::RefPtr<vmq::Scene>& scene) {
    if (!scene) return;
    vmq::Director& director = vmq::Director::instance();
    assert(director.sceneCount() >= 1 && "a screen is pushed over the title at least");
    assert(director.sceneCount() < kDeepestStack && "no flow of screens goes deeper");
    director.pushScene(scene);
}

vmq::RefPtr<vmq::Scene> SceneNavigator::buildLevelScene(int stage) {
    if (levelplay::isOwnLevel(stage)) return buildOwnLevelScene(ownLevelInPlay());
    if (!levelScenes().build) {
        vmq::logError("scene flow: level {} asked for before a level builder was handed over",
                      stage);
        return nullptr;
    }
    return levelScenes().build(stage);
}

vmq::RefPtr<vmq::Scene> SceneNavigator::buildOwnLevelScene(
    std::shared_ptr<const levelplay::OwnLevel> level) {
    if (!levelScenes().buildOwn || !level) {
        vmq::logError("scene flow: an own level asked for before a level builder was handed over");
        return nullptr;
    }
    ownLevelInPlay() = level;
    return levelScenes().buildOwn(std::move(level));
}

bool SceneNavigator::pushOwnLevel(std::shared_ptr<const levelplay::OwnLevel> level) {
    vmq::RefPtr<vmq::Scene> scene = buildOwnLevelScene(std::move(level));
    if (!scene) return false;
    pushScreen(scene);
    return true;
}

bool SceneNavigator::pushLevel(int stage) {
    return onceArrived(stage, [stage] {
        vmq::RefPtr<vmq::Scene> scene = buildLevelScene(stage);
        if (!scene) return false;
        pushScreen(scene);
        return true;
    });
}

bool SceneNavigator::replaceLevel(int stage) {
    return onceArrived(stage, [stage] {
        // Built before the pop, so a level that cannot be built leaves the current one in
        // place instead of an empty stack (which would end the game).
        vmq::RefPtr<vmq::Scene> scene = buildLevelScene(stage);
        if (!scene) return false;
        vmq::Director& director = vmq::Director::instance();
        assert(director.sceneCount() >= 2 && "a level is replaced over the screen it returns to");
        director.popScene();
        director.pushScene(scene);
        return true;
    });
}

int SceneNavigator::randomLevel() {
    const long r = levelDraw().nextLong();
    return static_cast<int>(r % levelplay::kLevelCount) + 1;
}

void SceneNavigator::seedRandomLevels(long seed) {
    levelDraw().seed(seed);
}

bool SceneNavigator::tapIntoRunningLevel() {
    return levelScenes().tapIntoRunning && levelScenes().tapIntoRunning();
}
