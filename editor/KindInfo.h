#pragma once
// What the editor knows of each object kind: its name in the palette and in files, the picture
// it shows, the keys its properties sheet offers and the range each takes, and the values a new
// object of the kind starts with. One table (KindInfo.cpp) for every kind of ObjectKind.h.

#include <span>
#include <string_view>

#include "level/LevelObject.h"
#include "level/ObjectKind.h"

namespace leveledit {

/// A key the properties sheet edits. Every value stays inside the level limits
/// (level/LevelLimits.h); the ranges are what makes sense to play.
enum class Property {
    Scale,       ///< 0.2 to 1.5
    TurnTime,    ///< "rotatetime": seconds per turn, 0 (still) to 20
    Counter,     ///< "left": turns counter-clockwise (rings) or runs leftward (conveyors)
    Angle,       ///< "angle": degrees 0 to 345 in steps of 15
    MoveX,       ///< "mx": -600 to 600 points
    MoveY,       ///< "my": -600 to 600 points
    MoveTime,    ///< "mt": seconds one way, 0.2 to 10
    Faint,       ///< "istl": a gear drawn nearly transparent
    ZoneWidth,   ///< "tw": 20 to 1000 points
    ZoneHeight,  ///< "th": 20 to 1000 points
};

struct PropertyRange {
    float low = 0;
    float high = 0;
    float step = 0;  ///< one press of − or +
};

struct KindInfo {
    levelplay::ObjectKind kind;
    std::string_view name;  ///< "normal ring": the palette's word and the file's object name
    /// The picture the editor draws it with, as the level draws it ("" for a mark only): a
    /// file, or a frame of `sheet` when that is set.
    std::string_view picture;
    /// A second picture drawn over the first (a ring's mark), or "".
    std::string_view overlay;
    std::string_view sheet;
    std::span<const Property> properties;
};

/// Every kind, in palette order.
[[nodiscard]] std::span<const KindInfo> kindInfos();
/// The entry of `kind` (every kind of ObjectKind.h has one).
[[nodiscard]] const KindInfo& infoOf(levelplay::ObjectKind kind);

[[nodiscard]] PropertyRange rangeOf(Property p);
/// The name of `p` in the properties sheet ("turn time").
[[nodiscard]] std::string_view labelOf(Property p);
[[nodiscard]] float valueOf(const levelplay::LevelObject& o, Property p);
/// Sets `p` of `o` to `v` brought into its range (and onto its steps for angles; yes/no
/// properties take v ≥ 0.5 as yes).
void setValue(levelplay::LevelObject& o, Property p, float v);

/// A new object of `kind` at (x, y) with the kind's starting values.
[[nodiscard]] levelplay::LevelObject newObject(levelplay::ObjectKind kind, float x, float y);

/// True for zones (air trap, spiked trap, bat zones): rectangles of tw × th.
[[nodiscard]] bool isZone(levelplay::ObjectKind kind);

/// The kind a pair links `kind` to, in file order (black hole ↔ exit point, trap or bat ↔ its
/// zone); the kind itself when it pairs with nothing.
[[nodiscard]] levelplay::ObjectKind partnerKind(levelplay::ObjectKind kind);

}  // namespace leveledit
