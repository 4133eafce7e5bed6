#include "level/LevelObject.h"

#include "engine/base/Log.h"

namespace levelplay {

namespace {

template <class T>
T orZero(std::optional<T> v, const LevelObjectSource& src, std::string_view key,
         std::string_view file) {
    if (v) return *v;
    vmq::logWarning("{}: object id {} has no usable key \"{}\"; reading it as 0", file, src.id(),
                    key);
    return T{};
}

}  // namespace

LevelObject readLevelObject(const LevelObjectSource& s, int stage, std::string_view file) {
    LevelObject o;
    o.id = s.id();
    o.type = orZero(s.intValue("type"), s, "type", file);
    o.left = orZero(s.boolValue("left"), s, "left", file);
    o.istl = orZero(s.boolValue("istl"), s, "istl", file);
    o.x = orZero(s.floatValue("x"), s, "x", file);
    o.y = orZero(s.floatValue("y"), s, "y", file);
    o.angle = orZero(s.intValue("angle"), s, "angle", file);
    o.scale = orZero(s.floatValue("scale"), s, "scale", file);
    o.rotatetime = orZero(s.floatValue("rotatetime"), s, "rotatetime", file);
    o.tw = orZero(s.floatValue("tw"), s, "tw", file);
    o.th = orZero(s.floatValue("th"), s, "th", file);
    o.mx = orZero(s.floatValue("mx"), s, "mx", file);
    o.my = orZero(s.floatValue("my"), s, "my", file);
    o.mt = orZero(s.floatValue("mt"), s, "mt", file);
    if (stage <= kLastLoweredLevel) o.y -= kLevelLowering;
    return o;
}

}  // namespace levelplay
