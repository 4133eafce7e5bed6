#pragma once
// Reads a level object's keys from a tiled-map object: a custom property of the key's name,
// or else the object's attribute (x and y come with the origin at the map's bottom-left).

#include "engine/asset/TmxObject.h"
#include "level/LevelObject.h"

namespace levelplay {

class TmxLevelObjectSource final : public LevelObjectSource {
  public:
    /// `object` must outlive this source.
    explicit TmxLevelObjectSource(const vmq::TmxObject& object) : object_(object) {}
    [[nodiscard]] int id() const override { return object_.id; }
    [[nodiscard]] std::optional<int> intValue(std::string_view key) const override;
    [[nodiscard]] std::optional<float> floatValue(std::string_view key) const override;
    [[nodiscard]] std::optional<bool> boolValue(std::string_view key) const override;
    [[nodiscard]] bool present(std::string_view key) const override;

  private:
    const vmq::TmxObject& object_;
};

}  // namespace levelplay
