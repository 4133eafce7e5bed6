// The hazard check: every 0.01 s the character is tested against the roses, the falling traps,
// the thrown things and the bats (each kind's part lives under level/kinds/), and what left
// the map or was picked up is taken away after the whole check.

#include <algorithm>

#include "level/Contact.h"
#include "level/GameFunc.h"
#include "level/ObjectKind.h"

using levelplay::ObjectKind;

namespace {

// Matches by address and keeps the order of the remaining sprites. The list gives up its reference
// here, so a caller that still uses the sprite afterwards must hold one of its own.
void eraseFrom(std::vector<vmq::RefPtr<vmq::Sprite>>& list, vmq::Sprite* s) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [s](const vmq::RefPtr<vmq::Sprite>& p) { return p.get() == s; }),
               list.end());
}

}  // namespace

bool GameFunc::Reach::meets(const vmq::Sprite* s) const {
    return levelplay::circleMeetsBox(at, radius, s->getBoundingBox());
}

bool GameFunc::trapKills(const Reach& reach, const vmq::Sprite* s) const {
    // After the goal or another death the attempt is over: roses are still picked up and the
    // hazards go on moving, but they no longer kill (no second end over the first one).
    return reach.meets(s) && !trapKilled && outcome_.result == LevelResult::Playing;
}

void GameFunc::checktrap(float) {
    thrownToRemove.clear();
    rosesToRemove.clear();
    airTrapsToRemove.clear();
    spikedTrapsToRemove.clear();
    batsToRemove.clear();
    // The character's disc as the check starts; a death during the check does not move it.
    const Reach reach{player->getPosition(), playerRadius(levelplay::kTrapFactor)};
    pickRoses(reach);
    tickTraps(reach, airTraps, airTrapZones, ObjectKind::AirTrap, airTrapsToRemove);
    tickTraps(reach, spikedTraps, spikedTrapZones, ObjectKind::SpikedTrap, spikedTrapsToRemove);
    tickThrownThings(reach);
    tickTraps(reach, bats, batZones, ObjectKind::Bat, batsToRemove);

    const std::pair<std::vector<vmq::RefPtr<vmq::Sprite>>*, std::vector<vmq::RefPtr<vmq::Sprite>>*>
        removals[] = {{&thrownToRemove, &thrownThings},
                      {&airTrapsToRemove, &airTraps},
                      {&spikedTrapsToRemove, &spikedTraps},
                      {&batsToRemove, &bats}};
    for (const auto& [gone, list] : removals) {
        for (auto& s : *gone) {
            s->stopAllActions();
            eraseFrom(*list, s);
            s->removeFromParent();
        }
    }
    for (auto& rose : rosesToRemove) {
        eraseFrom(roses, rose);
        rose->removeFromParent();
    }
    thrownToRemove.clear();
    rosesToRemove.clear();
    airTrapsToRemove.clear();
    spikedTrapsToRemove.clear();
    batsToRemove.clear();
}

// Ends the attempt after a hazard hit: all motion is stopped, the result is recorded, then the
// death animation starts. It is called from inside checktrap, whose current pass still runs to its
// end after the unschedule.
void GameFunc::trapKill(vmq::Rect* zones, int k, int type) {
    unschedule("checktrap");
    stopaction();
    player->setOpacity(255);
    // A tap launches only while flying is false, so this keeps the body from being launched again.
    flying = true;
    // Read by checktrap to prevent a second kill and by watchAngle to drop a launch that is still
    // waiting for its angle.
    trapKilled = true;
    // stopaction covers the fall, the flight and the frame update, but not the ring ride or the
    // conveyor walk, so these three are stopped separately.
    unschedule("rotatewiteCircle");
    unschedule("moveleft");
    unschedule("moveright");
    // The dead character no longer stands on anything: a TNT it was riding must not blast
    // its body off when the fuse runs out.
    currentTnt = -1;
    // A dial that is still counting ends in timereset, which would otherwise find its rider here
    // and set onTimer again.
    currentTimer = -1;
    if (zones) deltrap(zones, k, type);
    decide(LevelResult::Died, DeathCause::Trap);
    DeathforPX();
}

void GameFunc::removeobject(vmq::Node* node) {
    if (node) node->removeFromParent();
}
