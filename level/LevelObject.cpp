/*
 * Builds a LevelObject from a LevelObjectSource. Each key goes through one KeyReader, which
 * supplies a default, notes the fault and remembers whether a bad value was seen; readLevelObject
 * checks that once, after the last key.
 */
#include "level/LevelObject.h"

#include <fmt/format.h>

#include "level/ObjectFaults.h"

namespace levelplay {

namespace {

// Reads one key: a missing key is 0 (noted); a written key with no usable value marks the
// object as unusable (noted), so it is left out rather than placed at a made-up 0.
class KeyReader {
  public:
    KeyReader(const LevelObjectSource& source, ObjectFaults& faults)
        : source_(source), faults_(faults) {}

    // The caller must pass the same key it looked up for v, because present() is asked about that
    // key to tell a missing one from an unusable one.
    template <class T>
    T read(std::optional<T> v, std::string_view key) {
        if (v) return *v;
        if (source_.present(key)) {
            faults_.note(fmt::format("left out: key \"{}\" is not a usable number", key),
                         source_.id());
            usable_ = false;
        } else {
            faults_.note(fmt::format("no usable key \"{}\"; reading it as 0", key), source_.id());
        }
        return T{};
    }
    [[nodiscard]] bool usable() const { return usable_; }

  private:
    const LevelObjectSource& source_;
    ObjectFaults& faults_;
    bool usable_ = true;
};

}  // namespace

std::optional<LevelObject> readLevelObject(const LevelObjectSource& s, int stage,
                                           ObjectFaults& faults) {
    KeyReader r(s, faults);
    LevelObject o;
    o.id = s.id();
    o.type = r.read(s.intValue("type"), "type");
    o.left = r.read(s.boolValue("left"), "left");
    o.istl = r.read(s.boolValue("istl"), "istl");
    o.x = r.read(s.floatValue("x"), "x");
    o.y = r.read(s.floatValue("y"), "y");
    o.angle = r.read(s.intValue("angle"), "angle");
    o.scale = r.read(s.floatValue("scale"), "scale");
    o.rotatetime = r.read(s.floatValue("rotatetime"), "rotatetime");
    o.tw = r.read(s.floatValue("tw"), "tw");
    o.th = r.read(s.floatValue("th"), "th");
    o.mx = r.read(s.floatValue("mx"), "mx");
    o.my = r.read(s.floatValue("my"), "my");
    o.mt = r.read(s.floatValue("mt"), "mt");
    // Tested after the last read, so all of an object's bad keys are noted, not just the first.
    if (!r.usable()) return std::nullopt;
    // For stage 45 a y of 100 becomes 88, for stage 46 it stays 100; keepPlayable later checks the
    // lowered value.
    if (stage <= kLastLoweredLevel) o.y -= kLevelLowering;
    return o;
}

}  // namespace levelplay
