/*
 * Converts the stored text of a map value to an int, float, bool or colour when asked, leaving the
 * text as written; a failed read gives nothing. The numeric and bool reads try the words true and
 * false first, then parse the whole text as a double and narrow it. The declared type takes no
 * part: a String holding "12" reads as int 12.
 */
#include "engine/asset/TmxValue.h"

#include <fmt/format.h>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/base/DecimalChars.h"

namespace vmq {

namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Only `a` is lowered, so `b` must already be lowercase.
bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return true;
}

// The whole text must be the number (surrounding blanks allowed); from_chars does not take '+'.
std::optional<double> parseNumber(std::string_view s) {
    s = trimmed(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    double v = 0;
    const auto [end, ec] = vmq::decimalFromChars(s.data(), s.data() + s.size(), v);
    // The end check refuses trailing text such as "12px", and the finite check keeps infinity and
    // NaN away from the narrowing casts.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<bool> parseBoolWord(std::string_view s) {
    s = trimmed(s);
    if (equalsNoCase(s, "true")) return true;
    if (equalsNoCase(s, "false")) return false;
    return std::nullopt;
}

}  // namespace

TmxValue TmxValue::ofFloat(float v) {
    // fmt writes the shortest digits that identify the float, so 0.1f is stored as "0.1".
    return TmxValue(TmxValueType::Float, fmt::format("{}", v));
}

std::optional<int32_t> TmxValue::asInt() const {
    if (const auto b = parseBoolWord(text_)) return *b ? 1 : 0;
    const auto v = parseNumber(text_);
    if (!v) return std::nullopt;
    const double t = std::trunc(*v);
    // Casting an out-of-range double to int32_t is undefined, so the range is tested first, on the
    // truncated value: 2147483647.9 still reads as 2147483647.
    if (t < std::numeric_limits<int32_t>::min() || t > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(t);
}

std::optional<float> TmxValue::asFloat() const {
    if (const auto b = parseBoolWord(text_)) return *b ? 1.0f : 0.0f;
    const auto v = parseNumber(text_);
    // A number past float's range would become infinite (or undefined): not a usable float.
    if (!v || std::abs(*v) > static_cast<double>(std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(*v);
}

std::optional<bool> TmxValue::asBool() const {
    if (const auto b = parseBoolWord(text_)) return b;
    const auto v = parseNumber(text_);
    if (!v) return std::nullopt;
    return *v != 0;
}

std::optional<Color4B> TmxValue::asColor() const {
    const std::string_view s = trimmed(text_);
    if (s.size() != 7 && s.size() != 9) return std::nullopt;
    if (s[0] != '#') return std::nullopt;
    uint32_t v = 0;
    const auto [end, ec] = std::from_chars(s.data() + 1, s.data() + s.size(), v, 16);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    // "#80FF0000" parses to 0x80FF0000, so shift 24 gives alpha 128 and shift 16 gives red 255.
    // The six-digit form leaves the top byte zero, so its alpha has to be set to 255 separately.
    const auto byte = [v](int shift) { return static_cast<uint8_t>((v >> shift) & 0xff); };
    if (s.size() == 7) return Color4B{byte(16), byte(8), byte(0), 255};
    return Color4B{byte(16), byte(8), byte(0), byte(24)};
}

TmxValueType tmxValueTypeFromName(std::string_view name) {
    if (name == "int") return TmxValueType::Int;
    if (name == "float") return TmxValueType::Float;
    if (name == "bool") return TmxValueType::Bool;
    if (name == "color") return TmxValueType::Color;
    if (name == "file") return TmxValueType::File;
    if (name == "object") return TmxValueType::Object;
    return TmxValueType::String;
}

}  // namespace vmq
