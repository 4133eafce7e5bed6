/*
 * Holds a fixed table of object kinds and turns an edit of one property into a change of the right
 * member of a level object. The table says which properties a kind offers; a value takes its
 * limits from rangeOf, and setValue clamps, rounds or folds it before storing it. The plain float
 * properties go through field, while the yes/no ones and the angle are converted in both valueOf
 * and setValue, so those two must change together. setValue does not check that a property belongs
 * to the object's kind; LevelDraft::set does that first.
 */
#include "editor/KindInfo.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace leveledit {

namespace {

using levelplay::ObjectKind;
using P = Property;

constexpr P kPlain[] = {P::Scale};
constexpr P kNormal[] = {P::Scale, P::TurnTime, P::Counter};
constexpr P kTurning[] = {P::Scale, P::TurnTime};
constexpr P kAimed[] = {P::Scale, P::Angle};
constexpr P kPad[] = {P::Scale, P::MoveX, P::MoveY, P::MoveTime};
constexpr P kGear[] = {P::Scale, P::MoveX, P::MoveY, P::MoveTime, P::Faint};
constexpr P kBelt[] = {P::Scale, P::Counter};
// A zone's extent is its tw and th, so its list has no scale.
constexpr P kZone[] = {P::ZoneWidth, P::ZoneHeight};
// An empty list makes LevelDraft::set refuse every property of the kind, since it looks the
// property up here first.
constexpr std::span<const P> kNone{};

constexpr std::string_view kWindow = "image/window.png";

// infoOf falls back on the third row by index, so the normal ring must stay there when rows are
// moved or added. The length is written out: a 31st row does not compile until it is raised, while
// too few rows compile and leave blank entries at the end.
const std::array<KindInfo, 30> kInfos = {{
    {ObjectKind::StartWindow, "start window", "image/swindow.png", "", "", kPlain},
    {ObjectKind::GoalWindow, "goal window", kWindow, "", "", kPlain},
    {ObjectKind::NormalRing, "normal ring", "image/normal.png", "", "", kNormal},
    {ObjectKind::FixedRing, "fixed ring", "image/common1.png", "image/direction.png", "", kAimed},
    {ObjectKind::RandomRing, "random ring", "image/common1.png", "image/random.png", "", kPlain},
    {ObjectKind::JumpRing, "jump ring", "image/common1.png", "image/jump.png", "", kTurning},
    {ObjectKind::StealthRing, "stealth ring", "image/common2.png", "image/stealth.png", "", kPlain},
    {ObjectKind::Timer, "timer", "image/timer/timer_1.png", "image/timer/timer_2.png", "", kPlain},
    {ObjectKind::ReboundPad, "rebound pad", "image/rebound_1.png", "image/rebound_2.png", "", kPad},
    {ObjectKind::Gear, "gear", "image/gear.png", "", "", kGear},
    {ObjectKind::HalfGear, "half gear", "image/halfgear_1.png", "image/halfgear_2.png", "",
     kTurning},
    {ObjectKind::Tnt, "TNT", "image/TNT/TNT_1.png", "image/TNT/TNT_4.png", "", kTurning},
    {ObjectKind::Rose, "rose", "image/rose.png", "", "", kAimed},
    {ObjectKind::Conveyor, "conveyor", "hbcsd0001.png", "", "image/convey/convey.plist", kBelt},
    {ObjectKind::BlackHole, "black hole", "image/blackhole/blackhole.png", "", "", kPlain},
    {ObjectKind::ExitPoint, "exit point", "", "", "", kNone},
    {ObjectKind::AirTrap, "air trap", "trap_air1.png", "", "image/trap/trap_air.plist", kPlain},
    {ObjectKind::AirTrapZone, "air trap zone", "", "", "", kZone},
    {ObjectKind::SpikedTrap, "spiked trap", "trap_spiked1.png", "", "image/trap/trap_spiked.plist",
     kPlain},
    {ObjectKind::SpikedTrapZone, "spiked trap zone", "", "", "", kZone},
    {ObjectKind::Bat, "bat", "bat1.png", "", "image/bat/bat.plist", kPlain},
    {ObjectKind::BatZone, "bat zone", "", "", "", kZone},
    {ObjectKind::ManWindow, "man window", kWindow, "", "", kPlain},
    {ObjectKind::DogWindow, "dog window", kWindow, "", "", kPlain},
    {ObjectKind::FlowerWindow, "flower window", kWindow, "", "", kPlain},
    {ObjectKind::IceboxWindow, "icebox window", kWindow, "", "", kPlain},
    {ObjectKind::BottleWindow, "bottle window", kWindow, "", "", kPlain},
    {ObjectKind::SoccerWindow, "soccer window", kWindow, "", "", kPlain},
    {ObjectKind::ToyWindow, "toy window", kWindow, "", "", kPlain},
    {ObjectKind::BalloonWindow, "balloon window", kWindow, "", "", kPlain},
}};

// Gives one reference for both reading and writing, so valueOf and setValue share a single
// mapping. Callers must deal with Counter, Faint and Angle themselves before coming here, because
// those would fall to the default and reach th.
float& field(levelplay::LevelObject& o, Property p) {
    switch (p) {
        case P::Scale:
            return o.scale;
        case P::TurnTime:
            return o.rotatetime;
        case P::MoveX:
            return o.mx;
        case P::MoveY:
            return o.my;
        case P::MoveTime:
            return o.mt;
        case P::ZoneWidth:
            return o.tw;
        case P::ZoneHeight:
        default:
            return o.th;
    }
}

}  // namespace

std::span<const KindInfo> kindInfos() {
    return kInfos;
}

const KindInfo& infoOf(ObjectKind kind) {
    for (const KindInfo& s : kInfos) {
        if (s.kind == kind) return s;
    }
    return kInfos[2];  // every kind is in the table; a number outside it edits as a ring
}

// The switch has no default, so a compiler with switch warnings on can point out a property that
// was added to the enum without a range.
PropertyRange rangeOf(Property p) {
    switch (p) {
        case P::Scale:
            return {0.2f, 1.5f, 0.05f};
        case P::TurnTime:
            return {0, 20, 0.5f};
        case P::Counter:
        case P::Faint:
            return {0, 1, 1};
        case P::Angle:
            // Stops one step short of a full turn: 345 + 15 is 360, which setValue folds to 0.
            return {0, 345, 15};
        case P::MoveX:
        case P::MoveY:
            return {-600, 600, 20};
        case P::MoveTime:
            return {0.2f, 10, 0.2f};
        case P::ZoneWidth:
        case P::ZoneHeight:
            return {20, 1000, 20};
    }
    return {};
}

std::string_view labelOf(Property p) {
    switch (p) {
        case P::Scale:
            return "size";
        case P::TurnTime:
            return "turn time";
        case P::Counter:
            return "backward";
        case P::Angle:
            return "angle";
        case P::MoveX:
            return "move x";
        case P::MoveY:
            return "move y";
        case P::MoveTime:
            return "move time";
        case P::Faint:
            return "faint";
        case P::ZoneWidth:
            return "width";
        case P::ZoneHeight:
            return "height";
    }
    return "";
}

float valueOf(const levelplay::LevelObject& o, Property p) {
    switch (p) {
        case P::Counter:
            return o.left ? 1.0f : 0.0f;
        case P::Faint:
            return o.istl ? 1.0f : 0.0f;
        case P::Angle:
            return static_cast<float>(o.angle);
        default:
            // The cast lets a const object use field, which needs a mutable reference; the member
            // is only read here.
            return field(const_cast<levelplay::LevelObject&>(o), p);
    }
}

void setValue(levelplay::LevelObject& o, Property p, float v) {
    const PropertyRange r = rangeOf(p);
    // NaN would pass through std::clamp unchanged, and lround has no defined result for NaN or
    // infinity, so these take the low end first: an infinite scale becomes 0.2, not 1.5.
    if (!std::isfinite(v)) v = r.low;
    switch (p) {
        case P::Counter:
            // valueOf reports 1 or 0, so a value read and written back keeps its state.
            o.left = v >= 0.5f;
            return;
        case P::Faint:
            o.istl = v >= 0.5f;
            return;
        case P::Angle: {
            // Whole turns fold back into 0..359 first, so turning on past 345 wraps to 0.
            const int degrees =
                static_cast<int>(static_cast<float>(std::lround(v / r.step)) * r.step);
            // The range's high end is not applied to angles. For 370, 370 / 15 rounds to 25,
            // giving 375 and then 15. For -15 the first remainder is -15, and adding 360 before
            // the second % brings it to 345, where a single % would leave it negative.
            o.angle = ((degrees % 360) + 360) % 360;
            return;
        }
        default:
            // Clamped but not put on a step: a scale of 0.47 stays 0.47, while 1.6 becomes 1.5.
            field(o, p) = std::clamp(v, r.low, r.high);
    }
}

bool isZone(ObjectKind kind) {
    return kind == ObjectKind::AirTrapZone || kind == ObjectKind::SpikedTrapZone ||
           kind == ObjectKind::BatZone;
}

// Works both ways: applied twice, it gives the first kind back, so a new pair needs two cases
// here. A kind without a partner returns itself, which LevelDraft::partnerOf reads as unpaired.
ObjectKind partnerKind(ObjectKind kind) {
    switch (kind) {
        case ObjectKind::BlackHole:
            return ObjectKind::ExitPoint;
        case ObjectKind::ExitPoint:
            return ObjectKind::BlackHole;
        case ObjectKind::AirTrap:
            return ObjectKind::AirTrapZone;
        case ObjectKind::AirTrapZone:
            return ObjectKind::AirTrap;
        case ObjectKind::SpikedTrap:
            return ObjectKind::SpikedTrapZone;
        case ObjectKind::SpikedTrapZone:
            return ObjectKind::SpikedTrap;
        case ObjectKind::Bat:
            return ObjectKind::BatZone;
        case ObjectKind::BatZone:
            return ObjectKind::Bat;
        default:
            return kind;
    }
}

// The starting values are written straight to the members, without setValue's clamp, so they have
// to be chosen inside the ranges of rangeOf. Members not set here keep the defaults of
// LevelObject.
levelplay::LevelObject newObject(ObjectKind kind, float x, float y) {
    levelplay::LevelObject o;
    o.type = levelplay::typeNumber(kind);
    o.x = x;
    o.y = y;
    o.scale = 0.45f;
    switch (kind) {
        case ObjectKind::NormalRing:
        case ObjectKind::JumpRing:
        case ObjectKind::HalfGear:
        case ObjectKind::Tnt:
            o.rotatetime = 4.5f;
            break;
        case ObjectKind::ReboundPad:
        case ObjectKind::Gear:
            o.mt = 2;
            break;
        case ObjectKind::AirTrapZone:
        case ObjectKind::SpikedTrapZone:
        case ObjectKind::BatZone:
            // The rectangle is centred on the position: a new zone at (300, 300) covers x 240 to
            // 360 and y 200 to 400.
            o.tw = 120;
            o.th = 200;
            break;
        default:
            break;
    }
    return o;
}

}  // namespace leveledit
