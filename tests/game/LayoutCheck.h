#pragma once
// What the layout checks of the menus and the panels share: the on-screen box helpers and
// the size of the game's board frames.

#include "engine/base/Math.h"
#include "engine/testing/DrawnBox.h"

namespace layoutcheck {

using vmq::testing::boxesCross;
using vmq::testing::boxInside;
using vmq::testing::describeBox;
using vmq::testing::drawnBox;

/// The inside of a board picture's visible box: its frame (and drop shadow) is about 8 points
/// wide at the sides and top and 11 at the bottom, where the shadow is.
[[nodiscard]] inline vmq::Rect insideFrame(const vmq::Rect& b) {
    return {b.minX() + 8, b.minY() + 11, b.size.width - 16, b.size.height - 19};
}

}  // namespace layoutcheck
