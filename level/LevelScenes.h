#pragma once
// The level folder's side of the scene flow: finding the level layer in a scene, and handing
// the level builder and the keyboard's tap to core/SceneNavigator, which cannot include them.
//
//   registerLevelScenes();                  // once at start-up, before any level opens
//   SceneNavigator::pushLevel(7);
//   GameFunc* level = levelLayerOf(vmq::Director::instance().runningScene());

#include "engine/scene/Scene.h"

class GameFunc;

/// Hands GameFunc::createSceneForStage, createSceneForOwnLevel and tapIntoRunningLevel to the
/// scene flow. Calling it
/// again changes nothing.
void registerLevelScenes();

/// The level layer of `scene` (by tag GameFunc::kTag), or null when it is not a level scene.
[[nodiscard]] GameFunc* levelLayerOf(vmq::Scene* scene);
