#pragma once
// The custom properties of a map, layer, tileset or object, by name, in file order.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/asset/TmxValue.h"

namespace vmq {

class TmxProperties {
  public:
    /// Adds or replaces the property `name` (a later duplicate wins, as in Tiled).
    void set(std::string name, TmxValue value);
    /// The property, or nullptr when there is none of that name.
    [[nodiscard]] const TmxValue* find(std::string_view name) const;
    [[nodiscard]] bool empty() const { return entries_.empty(); }
    [[nodiscard]] size_t size() const { return entries_.size(); }
    [[nodiscard]] const std::vector<std::pair<std::string, TmxValue>>& entries() const {
        return entries_;
    }

  private:
    std::vector<std::pair<std::string, TmxValue>> entries_;  // few per object: a scan is fastest
};

}  // namespace vmq
