#pragma once
// A saved value as the store keeps it (its type and its content) and the conversions applied
// when a key is read with another type than it was written with. docs/formats.md ("The save
// store") lists the same rules for people.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vmq {

/// The type a value was written with; stored in the database as this number.
enum class StoreType : int { Integer = 1, Boolean = 2, String = 3 };

/// One stored value. For Integer and Boolean `number` holds it (booleans as 0/1); for String
/// `text` does.
struct StoreValue {
    StoreType type = StoreType::Integer;
    std::int64_t number = 0;
    std::string text;
};

/// The value as a 32-bit integer: integers as they are (nothing when outside 32 bits),
/// booleans 1/0, strings holding a decimal integer (optional sign, surrounding spaces
/// allowed) as that number, "true"/"false" as 1/0; anything else nothing.
[[nodiscard]] std::optional<std::int32_t> storeValueAsInteger(const StoreValue& value);
/// The value as a boolean: integers non-zero = true, booleans as they are, strings "true",
/// "yes", "on" and "false", "no", "off" (any case, surrounding spaces allowed) and decimal
/// integers (non-zero = true); anything else nothing.
[[nodiscard]] std::optional<bool> storeValueAsBool(const StoreValue& value);
/// The value as text: integers in decimal, booleans "true"/"false", strings as they are.
[[nodiscard]] std::string storeValueAsString(const StoreValue& value);

/// Parses a whole decimal integer (optional sign, surrounding ASCII spaces) within 32 bits.
[[nodiscard]] std::optional<std::int32_t> parseStoreInteger(std::string_view text);

}  // namespace vmq
