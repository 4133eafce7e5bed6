#pragma once
// The meaningful range of every saved integer. The save is outside input: a value written by
// an older build, another tool or a damaged file is brought into its key's range when read
// (with one warning per key and store), and every change of a saved number saturates at the
// range's ends instead of wrapping.
//
//   const int roses = savedrange::clamped(savedkey::kMeigui, stored);
//   store.setInteger(savedkey::kMeigui, savedrange::add(savedkey::kMeigui, roses, 1));

#include <set>
#include <string>
#include <string_view>

namespace savedrange {

struct Range {
    int min;
    int max;
};

/// The range of integer key `key`; a key with no entry of its own takes every int.
[[nodiscard]] Range of(std::string_view key);

/// The keys already warned about: each store keeps its own, so one damaged value is named once
/// per store (the game's one store lives as long as the process) and a fresh store, as each
/// test makes, starts with none.
using WarnedKeys = std::set<std::string, std::less<>>;

/// `value` brought into the range of `key`; a value outside it is logged with the key, the
/// value and the range, unless `warned` already holds the key (which it then does).
[[nodiscard]] int clamped(std::string_view key, int value, WarnedKeys& warned);

/// `value` + `delta`, saturated at the ends of the range of `key` (never wraps).
[[nodiscard]] int add(std::string_view key, int value, int delta);

}  // namespace savedrange
