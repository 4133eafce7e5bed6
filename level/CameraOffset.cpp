/*
 * Computes each axis's scroll offset on its own, through three successive tests whose order
 * settles overlaps.
 */
#include "level/CameraOffset.h"

namespace levelplay {

float cameraAxisOffset(float pos, float view, float map, float current) {
    const float half = view / 2;
    float o = current;
    if (pos >= half && pos <= map - half) o = half - pos;
    if (pos < half) o = 0;
    // View 480, map 400, pos 200: the 0 set just above becomes 80.
    if (pos > map - half) o = view - map;
    return o;
}

vmq::Vec2 cameraOffset(vmq::Vec2 pos, vmq::Size view, vmq::Size map, vmq::Vec2 current) {
    return {cameraAxisOffset(pos.x, view.width, map.width, current.x),
            cameraAxisOffset(pos.y, view.height, map.height, current.y)};
}

}  // namespace levelplay
