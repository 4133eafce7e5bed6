/*
 * Tests a disc against a box through the box point nearest the disc's centre.
 */
#include "level/Contact.h"

#include <algorithm>

namespace levelplay {

bool circleMeetsBox(vmq::Vec2 c, float r, const vmq::Rect& box) {
    const float nx = std::clamp(c.x, box.minX(), box.maxX());
    const float ny = std::clamp(c.y, box.minY(), box.maxY());
    const float dx = c.x - nx;
    const float dy = c.y - ny;
    // Comparing squares needs no root: offsets 3 and 4 with radius 5 give 25 <= 25, a touch.
    return dx * dx + dy * dy <= r * r;
}

}  // namespace levelplay
