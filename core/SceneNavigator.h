#pragma once
// How screens follow one another on the director's stack: only run-first, push and pop are
// used, and replacing a level is a pop followed by a push of a freshly built level scene.
//
//   SceneNavigator::pushLevel(7);                               // from the level select
//   SceneNavigator::replaceLevel(SceneNavigator::randomLevel()); // extreme mode arrival
//
// The title runs first and stays at the bottom; every other screen is pushed over it through
// here, so the stack holds at most kDeepestStack screens, and a level is replaced only above
// the screen it returns to. Both are asserted where asserts are on (the sanitizer build).
//
// The level folder sits above this one: it hands over its scene builder at start-up
// (registerLevelScenes() in level/LevelScenes.h) instead of being included here.
//
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"

namespace levelplay {
struct OwnLevel;
}

class SceneNavigator {
  public:
    /// What the scene flow needs from the level folder.
    struct LevelScenes {
        /// Builds a level scene ready to show, or null (and logged) when it cannot be built.
        vmq::RefPtr<vmq::Scene> (*build)(int stage) = nullptr;
        /// Builds a scene that plays a player's own level, or null (and logged).
        vmq::RefPtr<vmq::Scene> (*buildOwn)(std::shared_ptr<const levelplay::OwnLevel>) = nullptr;
        /// Queues one tap into the running level when an undecided level is on top; false,
        /// doing nothing, otherwise.
        bool (*tapIntoRunning)() = nullptr;
    };
    /// Hands over the level folder's part; the program does it once at start-up.
    static void setLevelScenes(const LevelScenes& scenes);

    /// The deepest flow of screens: the title, the level select, the editor of one of the
    /// player's own levels (opened from the select's page of them), and that level tried from
    /// the editor.
    static constexpr std::size_t kDeepestStack = 4;
    /// Pushes `scene` over the current screen. The screens that are not levels (the level
    /// select, the editor) come through here; pushLevel and pushOwnLevel end here too.
    static void pushScreen(const vmq::RefPtr<vmq::Scene>& scene);

    /// Builds a level scene ready to show: the scene with its level layer (tag 1000) and HUD,
    /// the level number stored in the layer's `stage`, then the layer set up for it. Null (and
    /// logged) when the scene cannot be built, or when no level builder was handed over. The
    /// registered builder is GameFunc::createSceneForStage, named here for the screens that
    /// only navigate.
    [[nodiscard]] static vmq::RefPtr<vmq::Scene> buildLevelScene(int stage);

    /// Pushes a new level scene for `stage` over the current screen. In the browser game's
    /// first seconds the level may wait for its pictures to arrive (ScreenGate.h); then true
    /// means it will open.
    static bool pushLevel(int stage);
    /// Pops the current level and pushes a fresh scene for `stage` (restart, next level, retry,
    /// extreme-mode chaining). levelplay::kOwnLevelStage rebuilds the own level last opened.
    /// The level sits over the screen it returns to (the title at least): popping it never
    /// leaves the stack empty, which would end the game.
    static bool replaceLevel(int stage);

    /// Builds a scene that plays a player's own level; null (and logged) when it cannot be
    /// built. The level is remembered as the one a restart or retry rebuilds.
    [[nodiscard]] static vmq::RefPtr<vmq::Scene> buildOwnLevelScene(
        std::shared_ptr<const levelplay::OwnLevel> level);
    /// Pushes an own level over the current screen. False when it cannot be built.
    static bool pushOwnLevel(std::shared_ptr<const levelplay::OwnLevel> level);

    /// A level for extreme mode: uniformly 1..48 (a 31-bit draw of the game's random
    /// generator, in a stream of its own, modulo 48, plus 1); the same level may come again.
    [[nodiscard]] static int randomLevel();
    /// Seeds the extreme-mode stream (normally seeded from the time at start).
    static void seedRandomLevels(long seed);

    /// The desktop's keyboard play: one tap on an empty spot of the running level, when an
    /// undecided level is on top (see level/KeyboardTap.h). False, doing nothing, otherwise.
    static bool tapIntoRunningLevel();
};
