#pragma once
// How screens follow one another on the director's stack: only run-first, push and pop are
// used, and replacing a level is a pop followed by a push of a freshly built level scene.
//
//   SceneNavigator::pushLevel(7);                               // from the level select
//   SceneNavigator::replaceLevel(SceneNavigator::randomLevel()); // extreme mode arrival
//
// Main thread only.

#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"

class GameFunc;

class SceneNavigator {
  public:
    /// Builds a level scene ready to show: the scene with its level layer (tag 1000) and HUD,
    /// the level number stored in the layer's `stage`, then the layer set up for it. Null (and
    /// logged) when the scene cannot be built. The same as GameFunc::createSceneForStage, named
    /// here for the screens that only navigate.
    [[nodiscard]] static vmq::RefPtr<vmq::Scene> buildLevelScene(int stage);

    /// Runs `stage` as the first scene of the process. False when it cannot be built.
    static bool runLevel(int stage);
    /// Pushes a new level scene for `stage` over the current screen.
    static bool pushLevel(int stage);
    /// Pops the current level and pushes a fresh scene for `stage` (restart, next level, retry,
    /// extreme-mode chaining).
    static bool replaceLevel(int stage);

    /// A level for extreme mode: uniformly 1..48 (a 31-bit draw of the game's random
    /// generator, in a stream of its own, modulo 48, plus 1); the same level may come again.
    [[nodiscard]] static int randomLevel();
    /// Seeds the extreme-mode stream (normally seeded from the time at start).
    static void seedRandomLevels(long seed);

    /// The level layer of `scene` (by tag 1000), or null when it is not a level scene.
    [[nodiscard]] static GameFunc* levelLayerOf(vmq::Scene* scene);
};
