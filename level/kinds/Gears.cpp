// The gears: a whole gear kills at a touch (a see-through one shows itself as it does); a half
// gear carries a rider that meets its safe half and kills one that meets the other.

#include "level/Contact.h"
#include "level/GameFunc.h"
#include "level/ObjectKind.h"
#include "level/Rebound.h"

using levelplay::kGearFactor;
using levelplay::kRingFactor;
using levelplay::ObjectKind;
using levelplay::typeNumber;

void GameFunc::buildGear(const levelplay::LevelObject& o) {
    auto gear = place("image/gear.png", {o.x, o.y}, o.scale);
    addTurning(gear, 3.6f);
    addBackAndForth(gear, o.mx, o.my, o.mt);
    // A see-through gear starts at about a tenth of full opacity (25 of 255); touchGears raises it
    // to 255 on contact.
    if (o.istl) gear->setOpacity(25);
    gears.push_back(gear);
}

void GameFunc::touchGears() {
    for (auto& g : gears) {
        if (!meetsCircle(g, kGearFactor)) continue;
        g->setOpacity(255);
        stopaction();
        decide(LevelResult::Died, DeathCause::Gear);
        DeathforPX();
    }
}

void GameFunc::buildHalfGear(const levelplay::LevelObject& o) {
    const vmq::Vec2 at{o.x, o.y};
    auto gear = place("image/halfgear_1.png", at, o.scale);
    addTurning(gear, o.rotatetime);
    (void)place("image/halfgear_2.png", at, o.scale);
    // Only the first picture turns and is kept, since its rotation decides which half is safe; the
    // second gets no turning.
    halfGears.push_back(gear);
    // Pushed together with the gear, because touchHalfGears finds the period by the gear's index.
    halfGearPeriods.push_back(o.rotatetime);
}

void GameFunc::touchHalfGears() {
    for (size_t i = 0; i < halfGears.size(); ++i) {
        vmq::Sprite* o = halfGears[i];
        if (!meetsCircle(o, kRingFactor)) continue;
        stopaction();
        // Judged by the gear's rotation at this moment and before stickwithCircle: at rotation 90
        // bearings strictly between 90 and 270 are safe, at 200 those above 200 or between 0 and
        // 20.
        if (halfgearjudge(o->getPosition(), player->getPosition(), o->getRotation())) {
            stickwithCircle(o->getPosition().x, o->getPosition().y);
            flying = false;
            // The rider gets the gear's own period, so both turn at the same rate.
            ride(o, halfGearPeriods[i]);
            changespeed(typeNumber(ObjectKind::HalfGear));
            finishLanding(o);
        } else {
            decide(LevelResult::Died, DeathCause::Gear);
            DeathforPX();
        }
    }
}

bool GameFunc::halfgearjudge(vmq::Vec2 gear, vmq::Vec2 who, float x) {
    return levelplay::halfGearSafe(gear, who, x);
}
