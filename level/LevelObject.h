#pragma once
// One object of a level file's "object" group, with the thirteen keys every object carries.

#include <optional>
#include <string>
#include <string_view>

namespace levelplay {

/// Where an object's keys come from (the tiled-map object in the game, a table in tests).
/// Each getter returns nothing when the object lacks the key.
class LevelObjectSource {
  public:
    virtual ~LevelObjectSource() = default;
    /// The object's id in the file, for messages.
    [[nodiscard]] virtual int id() const = 0;
    [[nodiscard]] virtual std::optional<int> intValue(std::string_view key) const = 0;
    [[nodiscard]] virtual std::optional<float> floatValue(std::string_view key) const = 0;
    [[nodiscard]] virtual std::optional<bool> boolValue(std::string_view key) const = 0;
    /// Whether the object has `key` written at all (a getter that returns nothing for a key
    /// that is present means the value is not a usable number).
    [[nodiscard]] virtual bool present(std::string_view key) const = 0;
};

/// The keys of one object as the level builder uses them. Positions are points with the
/// origin at the map's bottom-left; angles degrees clockwise from up; times seconds.
struct LevelObject {
    int id = 0;
    int type = 0;          ///< object kind, 0 to 29 (level/ObjectKind.h names them)
    bool left = false;     ///< type 0: turn counter-clockwise and mirror; type 11: run leftward
    bool istl = false;     ///< type 6: nearly transparent
    float x = 0;           ///< centre x
    float y = 0;           ///< centre y (already lowered by 12 for levels 1 to 45)
    int angle = 0;         ///< type 1: launch direction; type 10: rotation
    float scale = 0;       ///< sprite scale; type 25 also the character's
    float rotatetime = 0;  ///< seconds per full turn
    float tw = 0;          ///< zone width
    float th = 0;          ///< zone height
    float mx = 0;          ///< back-and-forth distance x
    float my = 0;          ///< back-and-forth distance y
    float mt = 0;          ///< seconds for one way of that movement
};

/// Highest level whose objects are drawn 12 points lower than the file says.
inline constexpr int kLastLoweredLevel = 45;
/// How far those levels' objects are lowered.
inline constexpr float kLevelLowering = 12;

class ObjectFaults;

/// Reads the thirteen keys in their fixed order ("type", "left", "istl", "x", "y", "angle",
/// "scale", "rotatetime", "tw", "th", "mx", "my", "mt") and lowers y for levels up to 45.
/// A missing key reads as 0 / false; a key written with no usable value ("nan", "1e999",
/// text) leaves the object out (nothing returned). Both are noted in `faults`, which names
/// the file and the object's id.
[[nodiscard]] std::optional<LevelObject> readLevelObject(const LevelObjectSource& source, int stage,
                                                         ObjectFaults& faults);

}  // namespace levelplay
