// The air trap, the spiked trap and the bat, each with its zones: the first zone of a kind the
// character enters sends its partner off (a trap falls, a bat flies left), and any of them
// kills at a touch. A zone is paired with the trap or bat of the same place in the file.

#include <cassert>

#include <fmt/format.h>

#include "engine/action/Animate.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RepeatForever.h"
#include "level/Contact.h"
#include "level/GameFunc.h"
#include "level/LevelLimits.h"
#include "level/ObjectKind.h"

using levelplay::kBoxFactor;
using levelplay::ObjectKind;
using levelplay::typeNumber;

namespace {

// What buildTrap needs to show one kind: the sheet to load, and the pattern and number of the
// frames to loop.
struct TrapLook {
    const char* sheet;
    const char* frames;  ///< frame-name pattern, frames 1 to `count`
    int count;
};

// Any kind other than the two traps gets the bat's look. buildTrap picks its list by the same
// rule, so a new kind needs a case in both.
TrapLook trapLook(ObjectKind kind) {
    switch (kind) {
        case ObjectKind::AirTrap:
            return {"image/trap/trap_air.plist", "trap_air{}.png", 5};
        case ObjectKind::SpikedTrap:
            return {"image/trap/trap_spiked.plist", "trap_spiked{}.png", 5};
        default:
            return {"image/bat/bat.plist", "bat{}.png", 6};
    }
}

}  // namespace

// Appends to the list of its kind in build order. That order is what pairZones matches against the
// zones, so it must not be changed before pairing.
void GameFunc::buildTrap(const levelplay::LevelObject& o) {
    const ObjectKind kind = levelplay::kindOf(o.type);
    const TrapLook look = trapLook(kind);
    // The pattern is filled with 1 to get the first frame, for example "trap_air1.png".
    // fmt::runtime is needed because the pattern is not known at compile time.
    auto s = placeFrame(look.sheet, fmt::format(fmt::runtime(look.frames), 1), {o.x, o.y}, o.scale);
    s->runAction(vmq::RepeatForever::create(
        vmq::Animate::create(framesAnimation(look.frames, 1, look.count, 0.1f, 1))));
    (kind == ObjectKind::AirTrap      ? airTraps
     : kind == ObjectKind::SpikedTrap ? spikedTraps
                                      : bats)
        .push_back(s);
}

// Picks the array and its counter by the same test on the kind, so the two always belong together.
void GameFunc::buildTrapZone(const levelplay::LevelObject& o) {
    const ObjectKind kind = levelplay::kindOf(o.type);
    vmq::Rect* zones = kind == ObjectKind::AirTrapZone      ? airTrapZones
                       : kind == ObjectKind::SpikedTrapZone ? spikedTrapZones
                                                            : batZones;
    int& count = kind == ObjectKind::AirTrapZone      ? airTrapZoneCount
                 : kind == ObjectKind::SpikedTrapZone ? spikedTrapZoneCount
                                                      : batZoneCount;
    assert(count < levelplay::kMaxZonesPerKind);
    // The object gives the centre, while the rectangle starts at its lowest x and y: x = 100 with
    // tw = 40 gives a zone from 80 to 120.
    zones[count++] = vmq::Rect(o.x - o.tw / 2, o.y - o.th / 2, o.tw, o.th);
}

// Needs all zones and all traps and bats built first, since it pairs what the lists hold at the
// time of the call. With 3 zones and 2 traps the third zone keeps a null partner, which testZones
// skips.
void GameFunc::pairZones() {
    const auto pair = [](ZonePartners& partners, int count,
                         const std::vector<vmq::RefPtr<vmq::Sprite>>& objects) {
        // Clears every slot first, so no partner from an earlier pairing is left behind.
        partners = {};
        for (int k = 0;
             k < count && k < levelplay::kMaxZonesPerKind && k < static_cast<int>(objects.size());
             ++k)
            partners[static_cast<size_t>(k)] = objects[static_cast<size_t>(k)];
    };
    pair(airTrapZonePartners_, airTrapZoneCount, airTraps);
    pair(spikedTrapZonePartners_, spikedTrapZoneCount, spikedTraps);
    pair(batZonePartners_, batZoneCount, bats);
}

void GameFunc::touchTrapZones() {
    testZones(airTrapZones, airTrapZoneCount, airTrapZonePartners_, false);
    testZones(spikedTrapZones, spikedTrapZoneCount, spikedTrapZonePartners_, false);
    testZones(batZones, batZoneCount, batZonePartners_, true);
}

// Sets off at most one zone per call: the loop ends at the first zone met that has a partner.
// Another zone overlapping it can follow on a later call.
void GameFunc::testZones(vmq::Rect zones[], int count, const ZonePartners& partners, bool bat) {
    for (int k = 0; k < count && k < levelplay::kMaxZonesPerKind; ++k) {
        // A zone without its trap or bat triggers nothing.
        vmq::Sprite* partner = partners[static_cast<size_t>(k)];
        if (!partner) continue;
        if (!meetsBox(zones[k], kBoxFactor)) continue;
        if (bat) {
            batfly(partner);
        } else {
            trapdown(partner);
        }
        // Moves the used zone out of reach rather than removing it, so it does not fire again and
        // the zones after it keep their index and partner.
        zones[k] = vmq::Rect(-250, -250, 0, 0);
        break;
    }
}

// The time is the distance over `fallSpeed`, so traps at different heights fall equally fast. From
// y = 190 at a speed of 100 the fall to -10 takes 2 s. The end lies below 0, so tickTraps sees the
// trap as gone.
void GameFunc::trapdown(vmq::Sprite* trap) {
    const vmq::Vec2 at = trap->getPosition();
    trap->runAction(vmq::MoveTo::create((at.y + 10) / fallSpeed, {at.x, -10}));
}

// Flies level to x = -10 at half of `fallSpeed`: from x = 190 at a speed of 100 it takes 4 s, not
// 2.
void GameFunc::batfly(vmq::Sprite* bat) {
    const vmq::Vec2 at = bat->getPosition();
    bat->runAction(vmq::MoveTo::create((at.x + 10) / fallSpeed * 2, {-10, at.y}));
}

// Takes the type of the trap or bat, not of its zone, and `zones` must be the array of that same
// kind, because the counter and the partners are chosen by `type` alone.
void GameFunc::deltrap(vmq::Rect zones[], int k, int type) {
    int* count = type == typeNumber(ObjectKind::AirTrap)      ? &airTrapZoneCount
                 : type == typeNumber(ObjectKind::SpikedTrap) ? &spikedTrapZoneCount
                 : type == typeNumber(ObjectKind::Bat)        ? &batZoneCount
                                                              : nullptr;
    // Only a zone that exists can be removed; the others keep their places.
    if (!count || k < 0 || k >= *count) return;
    ZonePartners& partners = type == typeNumber(ObjectKind::AirTrap)      ? airTrapZonePartners_
                             : type == typeNumber(ObjectKind::SpikedTrap) ? spikedTrapZonePartners_
                                                                          : batZonePartners_;
    // Closes the gap and moves partners along with their zones. With 3 zones and k = 0, slots 1
    // and 2 move to 0 and 1, partner 2 becomes null and the count drops to 2.
    for (int j = k; j <= *count - 2; ++j) {
        zones[j] = zones[j + 1];
        partners[static_cast<size_t>(j)] = partners[static_cast<size_t>(j) + 1];
    }
    partners[static_cast<size_t>(*count - 1)] = nullptr;
    --*count;
}

// Fallen traps are only collected in `gone`. Erasing one from `traps` during the walk would shift
// the index that is also passed to trapKill.
void GameFunc::tickTraps(const Reach& reach, const std::vector<vmq::RefPtr<vmq::Sprite>>& traps,
                         vmq::Rect zones[], ObjectKind kind,
                         std::vector<vmq::RefPtr<vmq::Sprite>>& gone) {
    for (size_t k = 0; k < traps.size(); ++k) {
        vmq::Sprite* t = traps[k];
        if (trapKills(reach, t)) trapKill(zones, static_cast<int>(k), typeNumber(kind));
        if (t->getPosition().y <= 0) gone.push_back(t);
    }
}
