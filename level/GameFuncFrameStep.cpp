// The frame step: while the character is in the air, test it against every kind of object in
// a fixed order and start whatever the first contact of each kind calls for.

#include <cmath>
#include <cstdlib>

#include "core/Rand48.h"
#include "core/SaveStore.h"
#include "core/SavedKeys.h"
#include "core/StarRecord.h"
#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/RotateBy.h"
#include "engine/action/ScaleBy.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/base/Log.h"
#include "level/Flight.h"
#include "level/GameFunc.h"
#include "level/ObjectKind.h"

using levelplay::ObjectKind;
using levelplay::typeNumber;

namespace {

// Contact radius factors of the character, by what it is tested against.
constexpr float kBoxFactor = 0.18f;
constexpr float kRingFactor = 0.5f;
constexpr float kGearFactor = 0.35f;

bool circleMeetsBox(vmq::Vec2 c, float r, const vmq::Rect& box) {
    const float nx = std::clamp(c.x, box.minX(), box.maxX());
    const float ny = std::clamp(c.y, box.minY(), box.maxY());
    const float dx = c.x - nx;
    const float dy = c.y - ny;
    return dx * dx + dy * dy <= r * r;
}

}  // namespace

float GameFunc::playerRadius(float factor) const {
    return player->getContentSize().height / 2 * playerScale * factor;
}

bool GameFunc::meetsCircle(vmq::Sprite* o, float factor) const {
    return collideCircle(player->getPosition(), playerRadius(factor), o->getPosition(),
                         o->getContentSize().width / 2 * std::fabs(o->getScaleX()));
}

bool GameFunc::meetsBox(const vmq::Rect& box, float factor) const {
    return circleMeetsBox(player->getPosition(), playerRadius(factor), box);
}

void GameFunc::land(vmq::Sprite* o) {
    stopaction();
    stickwithCircle(o->getPosition().x, o->getPosition().y);
}

void GameFunc::finishLanding(vmq::Sprite* o) {
    playerdirjudge(o->getScaleX());
    cameramovefixed(o);
}

void GameFunc::ride(vmq::Sprite* o, float period) {
    rotatewiteCircle(o->getPosition().x, o->getPosition().y, o->getContentSize().width / 2, period,
                     o->getScaleX());
}

void GameFunc::update(float) {
    testGoal();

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

    for (size_t i = 0; i < normalRings.size(); ++i) {
        vmq::Sprite* o = normalRings[i];
        if (!meetsCircle(o, kRingFactor)) continue;
        land(o);
        flying = false;
        ride(o, normalRingPeriods[i]);
        changespeed(typeNumber(ObjectKind::NormalRing));
        if (stage == 1 && !tipShown) createTipLayer();
        finishLanding(o);
    }

    for (size_t i = 0; i < fixedRings.size(); ++i) {
        vmq::Sprite* o = fixedRings[i];
        if (!meetsCircle(o, kRingFactor)) continue;
        land(o);
        ride(o, 1);
        const float angle = fixedRingAngles[i];
        afterDelayOnLayer(0.2f, [this, angle] { flybyangle(angle); });
        changespeed(levelplay::speedTypeForDirection(angle, typeNumber(ObjectKind::FixedRing)));
        finishLanding(o);
    }

    for (auto& ring : randomRings) {
        vmq::Sprite* o = ring;
        if (!meetsCircle(o, kRingFactor)) continue;
        land(o);
        ride(o, 1);
        const float d = 360.0f * static_cast<float>(gameRandom().nextDouble());
        afterDelayOnLayer(0.2f, [this, d] { flybyangle(d); });
        changespeed(levelplay::speedTypeForDirection(d, typeNumber(ObjectKind::FixedRing)));
        finishLanding(o);
    }

    for (size_t i = 0; i < jumpRings.size(); ++i) {
        vmq::Sprite* o = jumpRings[i];
        if (!meetsCircle(o, kRingFactor)) continue;
        land(o);
        flying = false;
        ride(o, jumpRingPeriods[i]);
        changespeed(typeNumber(ObjectKind::JumpRing));
        finishLanding(o);
    }

    for (size_t i = 0; i < timerRings.size(); ++i) {
        vmq::Sprite* o = timerRings[i];
        if (!meetsCircle(o, kRingFactor)) continue;
        land(o);
        flying = false;
        if (timerStarted[i] == 0) {
            onTimer = true;
            ride(o, 1);
        } else {
            onTimer = false;
            ride(o, 18);
        }
        changespeed(typeNumber(ObjectKind::Timer));
        currentTimer = static_cast<int>(i);
        finishLanding(o);
    }

    for (auto& p : reboundPads) {
        vmq::Sprite* pad = p;
        if (!meetsCircle(pad, kRingFactor)) continue;
        stopaction();
        changespeed(typeNumber(ObjectKind::ReboundPad));
        reboundAngleCalculate(pad->getPosition(), player->getPosition(), player->getRotation());
        jumpOriginX = player->getPosition().x;
        jumpOriginY = player->getPosition().y;
        flightTime = 0;
        changespeed(
            levelplay::speedTypeForDirection(launchAngle, typeNumber(ObjectKind::ReboundPad)));
        PlayerJump();
        afterDelayOnLayer(0.1f, [this] { scheduleFrameStep(); });
        auto squash = vmq::ScaleBy::create(0.3f, 0.7f);
        pad->runAction(vmq::Sequence::create({squash, squash->reverse()}));
        playerdirjudge(pad->getScaleX());
        cameramovefixed(pad);
    }

    for (auto& g : gears) {
        if (!meetsCircle(g, kGearFactor)) continue;
        g->setOpacity(255);
        stopaction();
        decide(LevelResult::Died, DeathCause::Gear);
        DeathforPX();
    }

    for (size_t i = 0; i < halfGears.size(); ++i) {
        vmq::Sprite* o = halfGears[i];
        if (!meetsCircle(o, kRingFactor)) continue;
        stopaction();
        if (halfgearjudge(o->getPosition(), player->getPosition(), o->getRotation())) {
            stickwithCircle(o->getPosition().x, o->getPosition().y);
            flying = false;
            ride(o, halfGearPeriods[i]);
            changespeed(typeNumber(ObjectKind::HalfGear));
            finishLanding(o);
        } else {
            decide(LevelResult::Died, DeathCause::Gear);
            DeathforPX();
        }
    }

    for (size_t i = 0; i < tnts.size(); ++i) {
        vmq::Sprite* o = tnts[i];
        if (!meetsCircle(o, kRingFactor)) continue;
        stopaction();
        currentTnt = static_cast<int>(i);
        stickwithCircle(o->getPosition().x, o->getPosition().y);
        flying = false;
        ride(o, tntPeriods[i]);
        changespeed(typeNumber(ObjectKind::NormalRing));
        if (tntLit[i] == 0) {
            tntLit[i] = 1;
            tntblink(o);
            const int index = static_cast<int>(i);
            const vmq::Vec2 at = o->getPosition();
            vmq::Sprite* face = tntFaces[i];
            o->runAction(vmq::Sequence::create(
                {vmq::DelayTime::create(4),
                 vmq::CallFunc::create([this, index, at] { tntboom(index, at); }),
                 vmq::CallFunc::create([this, o, face, index] { deltnt(o, face, index); })}));
        }
        finishLanding(o);
    }

    for (auto& ring : stealthRings) {
        vmq::Sprite* o = ring;
        if (!meetsCircle(o, kRingFactor)) continue;
        land(o);
        flying = false;
        ride(o, 4.5f);
        player->setOpacity(30);
        changespeed(typeNumber(ObjectKind::StealthRing));
        finishLanding(o);
    }

    for (auto& c : conveyors) {
        if (!meetsBox(c->getBoundingBox(), kRingFactor)) continue;
        stopaction();
        flying = false;
        onConveyor = true;
        movewithconvey(c);
        changespeed(typeNumber(ObjectKind::Conveyor));
    }

    for (size_t k = 0; k < blackHoles.size(); ++k) {
        if (!meetsCircle(blackHoles[k], kRingFactor)) continue;
        // A black hole without its exit point leads nowhere: it lets the character pass.
        if (static_cast<int>(k) >= builtExitPoints_) continue;
        blackHoleContact(blackHoles[k], static_cast<int>(k));
    }

    testZones(airTrapZones, airTrapZoneCount, airTrapZonePartners_, false);
    testZones(spikedTrapZones, spikedTrapZoneCount, spikedTrapZonePartners_, false);
    testZones(batZones, batZoneCount, batZonePartners_, true);

    for (auto& w : gayWindows) {
        if (meetsBox(w->getBoundingBox(), kBoxFactor)) stopaction();
    }
    for (auto& w : dogWindows) {
        if (meetsBox(w->getBoundingBox(), kBoxFactor)) stopaction();
    }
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

void GameFunc::testZones(vmq::Rect zones[], int count, const ZonePartners& partners, bool bat) {
    for (int k = 0; k < count && k < levelplay::kMaxZonesPerKind; ++k) {
        // A zone without its trap or bat triggers nothing.
        if (!partners[k]) continue;
        if (!meetsBox(zones[k], kBoxFactor)) continue;
        if (bat) {
            batfly(partners[k]);
        } else {
            trapdown(partners[k]);
        }
        zones[k] = vmq::Rect(-250, -250, 0, 0);
        break;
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
