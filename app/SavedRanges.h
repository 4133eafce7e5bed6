#pragma once
// The meaningful range of every saved integer. The save is outside input: a value written by
// an older build, another tool or a damaged file is brought into its key's range when read
// (with one warning per key and run), and every change of a saved number saturates at the
// range's ends instead of wrapping.
//
//   const int roses = savedrange::clamped(savedkey::kMeigui, stored);
//   store.setInteger(savedkey::kMeigui, savedrange::add(savedkey::kMeigui, roses, 1));

#include <string_view>

namespace savedrange {

struct Range {
    int min;
    int max;
};

/// The range of integer key `key`; a key with no entry of its own takes every int.
[[nodiscard]] Range of(std::string_view key);

/// `value` brought into the range of `key`; a value outside it is logged (once per key in a
/// run) with the key, the value and the range.
[[nodiscard]] int clamped(std::string_view key, int value);

/// `value` + `delta`, saturated at the ends of the range of `key` (never wraps).
[[nodiscard]] int add(std::string_view key, int value, int delta);

}  // namespace savedrange
