#pragma once
// A value of an XML property list: string, integer, real, boolean, date, data, array or
// dictionary (keys in file order).

#include <string>
#include <vector>

namespace vmq {

struct PlistValue {
    enum class Type { String, Integer, Real, Boolean, Date, Data, Array, Dict };

    Type type = Type::String;
    /// String, date and data (base64 text as written) values.
    std::string text;
    /// Integer, real and boolean values (1/0).
    double number = 0;
    std::vector<PlistValue> array;
    /// A dictionary's keys and, at the same index, their values.
    std::vector<std::string> keys;
    std::vector<PlistValue> values;

    /// The entry `key` of a dictionary, or null (also when this is no dictionary).
    [[nodiscard]] const PlistValue* find(const std::string& key) const;
    [[nodiscard]] bool isDict() const { return type == Type::Dict; }
    /// Numbers as they are, booleans 1/0, strings parsed as decimal; `fallback` otherwise.
    [[nodiscard]] double asNumber(double fallback = 0) const;
    /// true/false; numbers non-zero; strings "true"/"YES"/"1".
    [[nodiscard]] bool asBool() const;
};

}  // namespace vmq
