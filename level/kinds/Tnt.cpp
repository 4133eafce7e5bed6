// The TNT: a ring whose first landing lights its fuse. It blinks for 4 s, then explodes: a rider
// still on it is blasted off the way it faces, and the TNT is gone for the rest of the level.

#include <cassert>

#include "core/Music.h"
#include "engine/action/Animate.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/asset/SpriteFrameCache.h"
#include "level/Contact.h"
#include "level/GameFunc.h"
#include "level/LevelLimits.h"
#include "level/ObjectKind.h"

using levelplay::kRingFactor;
using levelplay::ObjectKind;
using levelplay::typeNumber;

// The sprite, turning period, face and lit flag of one TNT share one index, which touchTnts and
// lightFuse rely on, so all four must be added together for each object. `builtTnts_` is the next
// free slot of `tntLit`, and the assert keeps it below `kMaxTnts`.
void GameFunc::buildTnt(const levelplay::LevelObject& o) {
    assert(builtTnts_ < levelplay::kMaxTnts);
    const vmq::Vec2 at{o.x, o.y};
    auto body = place("image/TNT/TNT_1.png", at, o.scale);
    addTurning(body, o.rotatetime);
    tntLit[builtTnts_++] = 0;
    auto face = place("image/TNT/TNT_4.png", at, o.scale);
    tnts.push_back(body);
    tntPeriods.push_back(o.rotatetime);
    tntFaces.push_back(face);
}

void GameFunc::touchTnts() {
    for (size_t i = 0; i < tnts.size(); ++i) {
        vmq::Sprite* o = tnts[i];
        if (!meetsCircle(o, kRingFactor)) continue;
        // A TNT carries its rider as fast as a normal ring launches it.
        holdOnRing(o, tntPeriods[i], ObjectKind::NormalRing);
        // Remembers which TNT was touched last, so that tntboom can tell whether the rider is
        // still on the one that explodes.
        currentTnt = static_cast<int>(i);
        // The flag keeps a second landing from starting another 4 s count on the same TNT.
        if (tntLit[i] == 0) lightFuse(static_cast<int>(i));
        finishLanding(o);
    }
}

// Runs the blinking and the countdown as two separate actions on the TNT. The position is taken
// now and handed to tntboom, so the blast appears where the TNT stood when it was lit.
void GameFunc::lightFuse(int i) {
    const auto slot = static_cast<size_t>(i);
    vmq::Sprite* o = tnts[slot];
    tntLit[i] = 1;
    tntblink(o);
    const vmq::Vec2 at = o->getPosition();
    vmq::Sprite* face = tntFaces[slot];
    // deltnt must come last: it stops every action of the TNT, this sequence included, so a step
    // placed after it would not run.
    o->runAction(vmq::Sequence::create(
        {vmq::DelayTime::create(4), vmq::CallFunc::create([this, i, at] { tntboom(i, at); }),
         vmq::CallFunc::create([this, o, face, i] { deltnt(o, face, i); })}));
}

// One round takes 0.6 s: TNT_2 shows at 0.3 s, TNT_3 at 0.6 s, TNT_2 again at 0.9 s. It repeats
// until deltnt stops the TNT's actions.
void GameFunc::tntblink(vmq::Sprite* tnt) {
    tnt->runAction(vmq::RepeatForever::create(vmq::Sequence::create(
        {vmq::DelayTime::create(0.3f), vmq::CallFunc::create([this, tnt] { chetntimg1(tnt); }),
         vmq::DelayTime::create(0.3f), vmq::CallFunc::create([this, tnt] { chetntimg2(tnt); })})));
}

void GameFunc::chetntimg1(vmq::Sprite* tnt) {
    tnt->setTexture("image/TNT/TNT_2.png");
}

void GameFunc::chetntimg2(vmq::Sprite* tnt) {
    tnt->setTexture("image/TNT/TNT_3.png");
}

void GameFunc::tntboom(int i, vmq::Vec2 p) {
    // A rider who lit TNT 0 and has since landed on TNT 1 has `currentTnt` 1, so the blast of TNT
    // 0 leaves the flight state alone.
    if (currentTnt == i) {
        stopaction();
        unschedule("rotatewiteCircle");
        changespeed(typeNumber(ObjectKind::Tnt));
        launchAngle = player->getRotation();
        jumpOriginX = player->getPosition().x;
        jumpOriginY = player->getPosition().y;
        flightTime = 0;
        flying = true;
        // Runs on the level and not on the TNT, whose actions deltnt stops right after this. The
        // jump starts after 0.1 s and the frame step another 0.1 s later.
        runAction(vmq::Sequence::create({vmq::DelayTime::create(0.1f),
                                         vmq::CallFunc::create([this] { PlayerJump(); }),
                                         vmq::DelayTime::create(0.1f),
                                         vmq::CallFunc::create([this] { scheduleFrameStep(); })}));
    }
    playEffect(Music::kTnt);
    vmq::RefPtr<vmq::Sprite> blast = vmq::Sprite::create();
    blast->setPosition(p);
    addChild(blast);
    // The sheet must be loaded before framesAnimation looks up its frames, 001.png to 015.png.
    vmq::SpriteFrameCache::instance().addSpriteFramesWithFile("image/TNT/TNT_Animation0.plist");
    vmq::Sprite* b = blast.get();
    blast->runAction(
        vmq::Sequence::create({vmq::Animate::create(framesAnimation("{:03d}.png", 1, 15, 0.1f, 1)),
                               vmq::CallFunc::create([this, b] { removeobject(b); })}));
}

// Parks both sprites far outside the level instead of erasing them, so the indices of the other
// TNTs stay valid. testGoal already ends a flight at x = -50, well before -450.
void GameFunc::deltnt(vmq::Sprite* tnt, vmq::Sprite* face, int) {
    tnt->stopAllActions();
    tnt->setPosition(-450, -450);
    face->setPosition(-450, -450);
}
