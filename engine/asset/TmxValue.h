#pragma once
// One value of a tiled map: a typed custom property, or an object attribute read as a value.
// Reads convert the way a level designer expects: "3" reads as 3, 3.7 reads as int 3 (toward
// zero), "true"/"false"/"1"/"0" read as bools, any number reads as a bool (non-zero = true).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Math.h"

namespace vmq {

/// The property types Tiled writes ("string" when the type attribute is absent).
enum class TmxValueType { String, Int, Float, Bool, Color, File, Object };

class TmxValue {
  public:
    TmxValue() = default;
    /// `text` is the value exactly as written in the file.
    TmxValue(TmxValueType type, std::string text) : type_(type), text_(std::move(text)) {}
    static TmxValue ofFloat(float v);

    [[nodiscard]] TmxValueType type() const { return type_; }
    /// The value as written ("#ff00ff00" for a colour, the relative path for a file).
    [[nodiscard]] const std::string& text() const { return text_; }

    /// Integer: ints as written, floats truncated toward zero, bools 0/1, numeric strings.
    /// Nothing for text that is not a number or a number outside 32 bits.
    [[nodiscard]] std::optional<int32_t> asInt() const;
    /// Float: any number within float's range; bools 0/1. Nothing for text that is not a
    /// finite number or is beyond float's range.
    [[nodiscard]] std::optional<float> asFloat() const;
    /// Bool: "true"/"false" (any case), numbers (non-zero = true). Nothing for other text.
    [[nodiscard]] std::optional<bool> asBool() const;
    /// The written text; bools as "true"/"false".
    [[nodiscard]] std::string asString() const { return text_; }
    /// Colour from "#AARRGGBB" or "#RRGGBB" (alpha 255). Nothing for other text.
    [[nodiscard]] std::optional<Color4B> asColor() const;

  private:
    TmxValueType type_ = TmxValueType::String;
    std::string text_;
};

/// Parses a Tiled type name ("int", "float", ...). Unknown names read as String.
[[nodiscard]] TmxValueType tmxValueTypeFromName(std::string_view name);

}  // namespace vmq
