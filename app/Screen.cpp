/*
 * Works out which screen the player is looking at from the running scene's node tree, by the types
 * of its visible nodes. One walk over the tree collects two answers, the base screen and the
 * topmost panel over it; the panel wins when there is one. The level's stage is added if the scene
 * has a level layer. PictureAhead compares the result with the previous one to notice a change of
 * screen.
 */
#include "app/Screen.h"

#include "core/SceneNavigator.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "level/GameFunc.h"
#include "level/LevelScenes.h"
#include "menus/configLayer.h"
#include "menus/jiesuoLayer.h"
#include "menus/selectScene.h"
#include "menus/shopLayer.h"
#include "menus/startScene.h"
#include "overlays/GameOver.h"
#include "overlays/GamePause.h"
#include "overlays/GameWin.h"
#include "overlays/KSMB.h"
#include "overlays/fiveStageLayer.h"
#include "overlays/tipLayer.h"
#include "stamina/BCTL.h"

namespace {

// Panels over a base screen, the one drawn last winning; a base screen is what the scene is.
Screen panelOf(const vmq::Node* n) {
    if (dynamic_cast<const BCTL*>(n)) return Screen::Refill;
    if (dynamic_cast<const jiesuoLayer*>(n)) return Screen::Notice;
    if (dynamic_cast<const configLayer*>(n)) return Screen::Settings;
    if (dynamic_cast<const shopLayer*>(n)) return Screen::Shop;
    if (dynamic_cast<const fiveStageLayer*>(n)) return Screen::ChapterBoard;
    if (dynamic_cast<const GameWin*>(n)) return Screen::Win;
    if (dynamic_cast<const GameOver*>(n)) return Screen::Lose;
    if (dynamic_cast<const GamePause*>(n)) return Screen::Pause;
    if (dynamic_cast<const tipLayer*>(n)) return Screen::Tip;
    if (dynamic_cast<const KSMB*>(n)) return Screen::LevelStart;
    return Screen::None;
}

Screen baseOf(const vmq::Node* n) {
    if (dynamic_cast<const startScene*>(n)) return Screen::Title;
    if (dynamic_cast<const selectScene*>(n)) return Screen::LevelSelect;
    if (dynamic_cast<const GameFunc*>(n)) return Screen::Level;
    return Screen::None;
}

// Depth first in drawing order: the last visible panel met is the one on top.
void walk(const vmq::Node* n, Screen& base, Screen& panel) {
    // A hidden node hides its whole subtree, so a panel kept in the tree but made invisible does
    // not count as shown.
    if (!n->isVisible()) return;
    // Overwritten at each match: with a visible GamePause and a configLayer visited after it, the
    // panel goes from Pause to Settings.
    if (const Screen p = panelOf(n); p != Screen::None) panel = p;
    // The opposite rule to the panel's: the first base screen met stays, whatever comes later in
    // the walk.
    if (base == Screen::None) base = baseOf(n);
    for (const auto& child : n->children()) walk(child.get(), base, panel);
}

}  // namespace

ShownScreen shownScreen() {
    vmq::Scene* scene = vmq::Director::instance().runningScene();
    if (!scene) return {};
    Screen base = Screen::None;
    Screen panel = Screen::None;
    walk(scene, base, panel);
    ShownScreen shown{panel != Screen::None ? panel : base, 0};
    // Read even when a panel covers the level: pausing stage 7 gives Pause with stage 7. The same
    // panel over another level therefore still compares as a different screen. Without a level
    // layer the stage stays 0.
    if (const GameFunc* level = levelLayerOf(scene)) shown.stage = level->state().stage;
    return shown;
}

std::string_view screenName(Screen screen) {
    switch (screen) {
        case Screen::None:
            return "none";
        case Screen::Title:
            return "title";
        case Screen::Settings:
            return "settings";
        case Screen::Shop:
            return "shop";
        case Screen::Notice:
            return "notice";
        case Screen::LevelSelect:
            return "level select";
        case Screen::Refill:
            return "refill";
        case Screen::Level:
            return "level";
        case Screen::LevelStart:
            return "level start";
        case Screen::Pause:
            return "pause";
        case Screen::Tip:
            return "tip";
        case Screen::Win:
            return "win";
        case Screen::ChapterBoard:
            return "chapter board";
        case Screen::Lose:
            return "lose";
    }
    // Reached only for a value that is none of the cases above.
    return "?";
}
