// The black hole and its exit point: the hole swallows the character and lets it fall out of
// the exit point of the same place in the file (the k-th hole leads to the k-th exit point).

#include <cassert>

#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveTo.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "level/Contact.h"
#include "level/GameFunc.h"
#include "level/LevelLimits.h"

using levelplay::kRingFactor;

void GameFunc::buildBlackHole(const levelplay::LevelObject& o) {
    auto hole = place("image/blackhole/blackhole.png", {o.x, o.y}, o.scale);
    addTurning(hole, 4.5f);
    blackHoles.push_back(hole);
}

void GameFunc::buildExitPoint(const levelplay::LevelObject& o) {
    assert(builtExitPoints_ < levelplay::kMaxExitPoints);
    exitPoints[builtExitPoints_++] = {o.x, o.y};
}

void GameFunc::touchBlackHoles() {
    for (size_t k = 0; k < blackHoles.size(); ++k) {
        if (!meetsCircle(blackHoles[k], kRingFactor)) continue;
        // A black hole without its exit point leads nowhere: it lets the character pass.
        if (static_cast<int>(k) >= builtExitPoints_) continue;
        blackHoleContact(blackHoles[k], static_cast<int>(k));
    }
}

void GameFunc::blackHoleContact(vmq::Sprite* hole, int k) {
    stopaction();
    const vmq::Vec2 at = player->getPosition();
    const float t = at.distance(hole->getPosition()) / 125.0f;
    const float s0 = player->getScaleX();
    player->runAction(vmq::Spawn::create(
        {vmq::MoveTo::create(t, hole->getPosition()), vmq::ScaleTo::create(t, 0)}));
    flightTime = 0;
    player->runAction(vmq::Sequence::create(
        {vmq::DelayTime::create(t), vmq::DelayTime::create(0.25f),
         vmq::CallFunc::create([this, k] { chgposi(k); }),
         vmq::CallFunc::create([this] { FreeFall(); }), vmq::DelayTime::create(0.1f),
         vmq::CallFunc::create([this] { scheduleFrameStep(); }),
         vmq::ScaleTo::create(t, s0, playerScale)}));
}

void GameFunc::chgposi(int k) {
    if (k < 0 || k >= builtExitPoints_) return;
    player->setPosition(exitPoints[k]);
    jumpOriginY = exitPoints[k].y;
}
