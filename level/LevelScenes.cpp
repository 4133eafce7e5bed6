/*
 * Connects the level code to the scene navigator through function pointers, and finds the level
 * layer in a scene by tag and type, giving null when either fails.
 */
#include "level/LevelScenes.h"

#include "core/SceneNavigator.h"
#include "level/GameFunc.h"
#include "level/KeyboardTap.h"

void registerLevelScenes() {
    SceneNavigator::LevelScenes scenes;
    scenes.build = &GameFunc::createSceneForStage;
    scenes.buildOwn = &GameFunc::createSceneForOwnLevel;
    scenes.tapIntoRunning = &tapIntoRunningLevel;
    SceneNavigator::setLevelScenes(scenes);
}

GameFunc* levelLayerOf(vmq::Scene* scene) {
    if (!scene) return nullptr;
    return dynamic_cast<GameFunc*>(scene->getChildByTag(GameFunc::kTag));
}
