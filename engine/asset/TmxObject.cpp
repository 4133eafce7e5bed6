/*
 * Answers a lookup by key on one tiled object: custom properties win, then numbers that could not
 * be read, then the parsed fields turned back into typed values.
 */
#include "engine/asset/TmxObject.h"

#include <fmt/format.h>

namespace vmq {

std::optional<TmxValue> TmxObject::value(std::string_view key) const {
    if (const TmxValue* p = properties.find(key)) return *p;
    // Must come before the fields: x written as "nan" left x at 0, and here the caller gets a
    // Float holding "nan" instead.
    for (const auto& [unreadKey, text] : unreadNumbers) {
        if (unreadKey == key) return TmxValue(TmxValueType::Float, text);
    }
    if (key == "x") return TmxValue::ofFloat(x);
    if (key == "y") return TmxValue::ofFloat(y);
    if (key == "width") return TmxValue::ofFloat(width);
    if (key == "height") return TmxValue::ofFloat(height);
    if (key == "rotation") return TmxValue::ofFloat(rotation);
    if (key == "id") return TmxValue(TmxValueType::Int, fmt::format("{}", id));
    if (key == "name") return TmxValue(TmxValueType::String, name);
    if (key == "visible") return TmxValue(TmxValueType::Bool, visible ? "true" : "false");
    if ((key == "type" || key == "class") && !type.empty())
        return TmxValue(TmxValueType::String, type);
    if (key == "gid" && gid != 0) return TmxValue(TmxValueType::Int, fmt::format("{}", gid));
    return std::nullopt;
}

}  // namespace vmq
