#pragma once
// Stars of an attempt and the saved per-level digit records ("starnum", and "unlock" read the
// same way): the one place that rates roses and reads or writes such a record.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace levelplay {

/// Number of entries in the star record (48 levels and two spare places that stay 0).
inline constexpr int kStarSlots = 50;

/// Stars an attempt earns from roses collected `got` of `placed`: none 0, at most half 1, more
/// than half but not all 2, all (or more) 3; half is integer division.
[[nodiscard]] int starRating(int got, int placed);

/// New stars of a level from roses collected `got`, roses placed `placed` and the stars `saved`
/// so far: the attempt's rating when it is higher, else `saved` (never lowered). Two edge cases
/// of the arrival rule stay as they always were: more roses than placed change nothing, and a
/// level without roses lifts any star it already holds to three.
[[nodiscard]] int applyStarRule(int got, int placed, int saved);

/// Reads a per-level digit record: entry i is character i minus '0' (as an unsigned byte, so a
/// stray character gives a value outside 0..9, never a negative one); characters past the
/// N-th are ignored and missing ones read as 0.
template <std::size_t N>
[[nodiscard]] std::array<int, N> readDigitRecord(std::string_view text) {
    std::array<int, N> digits{};
    for (std::size_t i = 0; i < N && i < text.size(); ++i) {
        digits[i] = static_cast<unsigned char>(text[i]) - '0';
    }
    return digits;
}

/// Writes a per-level digit record: N characters, each '0' plus its entry.
template <std::size_t N>
[[nodiscard]] std::string writeDigitRecord(const std::array<int, N>& digits) {
    std::string text(N, '0');
    for (std::size_t i = 0; i < N; ++i) text[i] = static_cast<char>('0' + digits[i]);
    return text;
}

/// Reads a star record (readDigitRecord over the 50 places).
[[nodiscard]] std::array<int, kStarSlots> parseStarRecord(std::string_view record);

/// Writes the 50-character star record ('0' + stars per level).
[[nodiscard]] std::string formatStarRecord(const std::array<int, kStarSlots>& stars);

/// Sum of the first `count` entries of a star record that are digits 0..9 (missing places and
/// stray characters count 0); `count` is at most kStarSlots.
[[nodiscard]] int starSum(std::string_view record, int count);

}  // namespace levelplay
