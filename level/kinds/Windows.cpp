// The windows the character can fly into: the start window it comes out of, the goal window
// that wins the level, and the windows with a man or a dog behind them that end it.

#include "core/SaveStore.h"
#include "core/SavedKeys.h"
#include "core/StarRecord.h"
#include "level/CharacterImages.h"
#include "level/Contact.h"
#include "level/GameFunc.h"

using levelplay::kBoxFactor;

void GameFunc::buildStartWindow(const levelplay::LevelObject& o) {
    (void)place("image/swindow.png", {o.x, o.y}, o.scale);
    const int index =
        currentSaveStore().getInteger(savedkey::kJueseIndex, savedkey::kJueseIndexDefault);
    const char* image = levelplay::standingImage(index);
    player = place(image ? image : levelplay::standingImage(1), {o.x, o.y - 23.5f}, o.scale);
    player->setVisible(false);
    playerScale = o.scale;
}

void GameFunc::buildGoalWindow(const levelplay::LevelObject& o) {
    targetWindow = place("image/window.png", {o.x, o.y}, o.scale);
}

void GameFunc::buildManWindow(const levelplay::LevelObject& o) {
    gayWindows.push_back(place("image/window.png", {o.x, o.y}, o.scale));
}

void GameFunc::buildDogWindow(const levelplay::LevelObject& o) {
    dogWindows.push_back(place("image/window.png", {o.x, o.y}, o.scale));
}

void GameFunc::testGoal() {
    if (targetWindow && meetsBox(targetWindow->getBoundingBox(), kBoxFactor)) {
        stopaction();
        player->setVisible(false);
        decide(LevelResult::Won, DeathCause::None);
        successtotarget();
        playArmature("exportjson/success/zorvik_gg.ExportJson", "zorvik_gg",
                     targetWindow->getPosition(), 0.35f);
        if (!extremeMode()) {
            if (own_) {
                if (!own_->starsKey.empty())
                    (void)recordOwnStars(currentSaveStore(), own_->starsKey, getrose, rosenum);
            } else {
                // Everything the win keeps is saved now, before the target's animation: a game
                // closed during it keeps the stars, the next level and the heart together.
                saveWin();
                loadstar();
            }
        }
        return;
    }
    const vmq::Vec2 p = player->getPosition();
    if (p.y <= -50) {
        stopaction();
        deadfall(1);
    } else if (p.x <= -50) {
        stopaction();
        deadfall(2);
    } else if (p.x >= mapWidth + 50) {
        stopaction();
        deadfall(3);
    }
}

void GameFunc::touchDeathWindows() {
    for (auto& w : gayWindows) {
        if (!meetsBox(w->getBoundingBox(), kBoxFactor)) continue;
        stopaction();
        player->setVisible(false);
        deadgay(w);
    }
    for (auto& w : dogWindows) {
        if (!meetsBox(w->getBoundingBox(), kBoxFactor)) continue;
        stopaction();
        player->setVisible(false);
        deaddog(w);
    }
}

void GameFunc::stopAtDeathWindows() {
    // Whatever the other contacts started, a character inside a man's or a dog's window stays.
    for (auto& w : gayWindows) {
        if (meetsBox(w->getBoundingBox(), kBoxFactor)) stopaction();
    }
    for (auto& w : dogWindows) {
        if (meetsBox(w->getBoundingBox(), kBoxFactor)) stopaction();
    }
}
