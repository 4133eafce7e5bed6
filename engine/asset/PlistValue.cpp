/*
 * Looks up dictionary entries and converts values to numbers or booleans, answering an unsuitable
 * type with null, the fallback or false.
 */
#include "engine/asset/PlistValue.h"

#include <cstdlib>

namespace vmq {

const PlistValue* PlistValue::find(const std::string& key) const {
    if (type != Type::Dict) return nullptr;
    // A linear search in file order; if a key occurs twice, the first entry wins.
    for (size_t i = 0; i < keys.size() && i < values.size(); ++i)
        if (keys[i] == key) return &values[i];
    return nullptr;
}

double PlistValue::asNumber(double fallback) const {
    switch (type) {
        case Type::Integer:
        case Type::Real:
        case Type::Boolean:
            return number;
        case Type::String: {
            if (text.empty()) return fallback;
            char* end = nullptr;
            const double v = std::strtod(text.c_str(), &end);
            // The whole text must be numeric: "12px" gives the fallback, not 12.
            return (end && *end == '\0') ? v : fallback;
        }
        default:
            return fallback;
    }
}

bool PlistValue::asBool() const {
    switch (type) {
        case Type::Boolean:
        case Type::Integer:
        case Type::Real:
            return number != 0;
        case Type::String:
            // The match is exact and case-sensitive, so "True" and "2" are false.
            return text == "true" || text == "YES" || text == "1";
        default:
            return false;
    }
}

}  // namespace vmq
