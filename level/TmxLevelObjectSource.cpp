/*
 * Answers a level object's key queries from its tiled-map object: each getter looks the key up and
 * converts the value, giving nothing when it is missing.
 */
#include "level/TmxLevelObjectSource.h"

namespace levelplay {

std::optional<int> TmxLevelObjectSource::intValue(std::string_view key) const {
    const auto v = object_.value(key);
    return v ? v->asInt() : std::nullopt;
}

std::optional<float> TmxLevelObjectSource::floatValue(std::string_view key) const {
    const auto v = object_.value(key);
    return v ? v->asFloat() : std::nullopt;
}

std::optional<bool> TmxLevelObjectSource::boolValue(std::string_view key) const {
    const auto v = object_.value(key);
    return v ? v->asBool() : std::nullopt;
}

// Tests only that the key exists, not that its value converts.
bool TmxLevelObjectSource::present(std::string_view key) const {
    return object_.value(key).has_value();
}

}  // namespace levelplay
