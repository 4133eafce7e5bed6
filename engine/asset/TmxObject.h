#pragma once
// One object of a tiled map's object group, in engine coordinates: y is flipped against the
// map's pixel height so the origin is the map's bottom-left, like every other engine position.
//
//   if (auto t = obj.value("type")) kind = t->asInt().value_or(0);
//
// value(key) is the object's custom property `key` when it has one, or else the attribute of
// that name ("id", "name", "type", "class", "x", "y", "width", "height", "rotation", "visible",
// "gid"), so a level designer may write a key either way.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/asset/TmxProperties.h"
#include "engine/base/Math.h"

namespace vmq {

enum class TmxShape { Rectangle, Point, Ellipse, Polygon, Polyline, Tile, Text };

struct TmxObject {
    int id = 0;
    std::string name;
    std::string type;  ///< the "type" attribute (Tiled 1.8) or "class" (later versions)
    TmxShape shape = TmxShape::Rectangle;
    /// Engine position, origin at the map's bottom-left: the point itself for a point object,
    /// the bottom-left corner of the box for a rectangle, ellipse, text or tile object, the
    /// first vertex's origin for a polygon or polyline.
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    float rotation = 0;  ///< degrees clockwise, as Tiled writes it
    bool visible = true;
    uint32_t gid = 0;  ///< tile objects: global tile id with its flip flags
    /// Polygon and polyline vertices, relative to (x, y), y up.
    std::vector<Vec2> points;
    TmxProperties properties;
    /// Numeric attributes written as something other than a finite number ("nan", "1e999"):
    /// name and text as written. Their fields above read 0; value() answers their text, so a
    /// reader can tell a broken number from one that was never written.
    std::vector<std::pair<std::string, std::string>> unreadNumbers;

    /// The custom property `key`, else the attribute of that name, else nothing.
    [[nodiscard]] std::optional<TmxValue> value(std::string_view key) const;
};

}  // namespace vmq
