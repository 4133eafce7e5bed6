// The rose: counted when the level is built, picked up at a touch (one more rose saved, the
// HUD's counter refreshed) even after the attempt has ended.

#include "core/Music.h"
#include "core/SaveStore.h"
#include "core/SavedKeys.h"
#include "core/TitleFlags.h"
#include "level/GameFunc.h"

void GameFunc::buildRose(const levelplay::LevelObject& o) {
    auto rose = place("image/rose.png", {o.x, o.y}, o.scale);
    rose->setRotation(static_cast<float>(o.angle));
    ++rosenum;
    roses.push_back(rose);
}

void GameFunc::pickRoses(const Reach& reach) {
    for (auto& rose : roses) {
        if (!reach.meets(rose)) continue;
        playEffect(Music::kCoin);
        playArmature("exportjson/rose/meiguigx.ExportJson", "meiguigx", rose->getPosition(), 0.4f);
        rosesToRemove.push_back(rose);
        ++getrose;
        currentSaveStore().addInteger(savedkey::kMeigui, 1);
        TitleFlags::refreshMG = true;
    }
}
