/*
 * Reads a stored value as another type by switching on the type it was written with and converting
 * only the field that type uses. Strings go through two shared parsers, one for whole numbers and
 * one for on/off words, and yield nothing when neither accepts them. No text passes both parsers,
 * so the order they are tried in does not change a result.
 */
#include "engine/store/StoreValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

namespace vmq {

namespace {

std::string_view trimmed(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Lowers only `a`, so `b` must already be lower case. Sizes are compared first because std::equal
// would otherwise read past a shorter `b`; the cast keeps bytes above 127 from reaching
// std::tolower as negative values, which is undefined.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == y;
           });
}

std::optional<bool> parseWord(std::string_view text) {
    for (std::string_view yes : {"true", "yes", "on"}) {
        if (equalsIgnoringCase(text, yes)) return true;
    }
    for (std::string_view no : {"false", "no", "off"}) {
        if (equalsIgnoringCase(text, no)) return false;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::int32_t> parseStoreInteger(std::string_view text) {
    text = trimmed(text);
    // std::from_chars takes a minus sign but no plus, so a plus is dropped here; a lone "+" then
    // counts as empty.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Stopping early is a failure too: "12x" parses 12 but leaves the end at the x. "2147483648"
    // fails through the error code instead.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::int32_t> storeValueAsInteger(const StoreValue& value) {
    switch (value.type) {
        case StoreType::Integer:
            if (value.number < std::numeric_limits<std::int32_t>::min() ||
                value.number > std::numeric_limits<std::int32_t>::max()) {
                return std::nullopt;
            }
            return static_cast<std::int32_t>(value.number);
        case StoreType::Boolean:
            return value.number != 0 ? 1 : 0;
        case StoreType::String:
            if (auto number = parseStoreInteger(value.text)) return number;
            // Every word counts, not just true and false: " Yes " gives 1 and "off" gives 0.
            if (auto word = parseWord(trimmed(value.text))) return *word ? 1 : 0;
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<bool> storeValueAsBool(const StoreValue& value) {
    switch (value.type) {
        case StoreType::Integer:
        case StoreType::Boolean:
            return value.number != 0;
        case StoreType::String:
            if (auto word = parseWord(trimmed(value.text))) return word;
            if (auto number = parseStoreInteger(value.text)) return *number != 0;
            return std::nullopt;
    }
    // Reached only when the type holds a number outside the enumerators.
    return std::nullopt;
}

std::string storeValueAsString(const StoreValue& value) {
    switch (value.type) {
        case StoreType::Integer:
            return std::to_string(value.number);
        case StoreType::Boolean:
            return value.number != 0 ? "true" : "false";
        case StoreType::String:
            return value.text;
    }
    return {};
}

}  // namespace vmq
