// The timer: a ring that turns once a second until the rider taps it; the tap slows it to one
// turn in 18 s while its dial counts down three seconds, then it turns as before. A rider on a
// counting timer is launched by a tap as from any ring.

#include <cassert>

#include <fmt/format.h>

#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Sequence.h"
#include "level/Contact.h"
#include "level/GameFunc.h"
#include "level/LevelLimits.h"
#include "level/ObjectKind.h"

using levelplay::kRingFactor;
using levelplay::ObjectKind;
using levelplay::typeNumber;

void GameFunc::buildTimer(const levelplay::LevelObject& o) {
    // The loader drops timers past the limit; one more here is a loader fault.
    assert(builtTimers_ < levelplay::kMaxTimers);
    const vmq::Vec2 at{o.x, o.y};
    auto body = place("image/timer/timer_1.png", at, o.scale);
    addTurning(body, 1);
    auto dial = place("image/timer/timer_2.png", at, o.scale);
    timerStarted[builtTimers_++] = 0;
    timerRings.push_back(body);
    timerDials.push_back(dial);
}

void GameFunc::touchTimers() {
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
}

void GameFunc::timerTap() {
    const int i = currentTimer;
    onTimer = false;
    if (i < 0 || i >= static_cast<int>(timerRings.size())) return;
    timerStarted[i] = 1;
    const auto slot = static_cast<size_t>(i);
    vmq::Sprite* body = timerRings[slot];
    body->stopAllActions();
    addTurning(body, 18);
    rideStep = 0.2f;
    vmq::Sprite* dial = timerDials[slot];
    dial->runAction(vmq::Sequence::create(
        {vmq::CallFunc::create([this, dial] { timechgimg(dial, 5); }), vmq::DelayTime::create(1),
         vmq::CallFunc::create([this, dial] { timechgimg(dial, 4); }), vmq::DelayTime::create(1),
         vmq::CallFunc::create([this, dial] { timechgimg(dial, 3); }), vmq::DelayTime::create(1),
         vmq::CallFunc::create([this, dial, body, i] { timereset(dial, body, i); })}));
}

void GameFunc::timechgimg(vmq::Sprite* dial, int n) {
    dial->setTexture(fmt::format("image/timer/timer_{}.png", n));
}

void GameFunc::timereset(vmq::Sprite* dial, vmq::Sprite* body, int i) {
    dial->setTexture("image/timer/timer_2.png");
    body->stopAllActions();
    addTurning(body, 1);
    if (i >= 0 && i < levelplay::kMaxTimers) timerStarted[i] = 0;
    if (currentTimer == i) {
        rideStep = 3.6f;
        onTimer = true;
    }
}
