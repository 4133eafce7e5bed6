/*
 * Rates an attempt's roses, merges that rating with the saved stars and converts the digit record
 * to and from an array; nothing here touches the save itself.
 */
#include "core/StarRule.h"

namespace levelplay {

int starRating(int got, int placed) {
    if (got <= 0) return 0;
    if (got >= placed) return 3;
    // Of 5 placed roses half is 2, so 2 collected give one star and 3 give two.
    if (got <= placed / 2) return 1;
    return 2;
}

int applyStarRule(int got, int placed, int saved) {
    if (got > placed) return saved;
    // With nothing placed, a held star becomes 3 and a level without stars stays at 0.
    const int rating = placed == 0 && saved > 0 ? 3 : starRating(got, placed);
    return saved <= rating ? rating : saved;
}

std::array<int, kStarSlots> parseStarRecord(std::string_view record) {
    return readDigitRecord<kStarSlots>(record);
}

std::string formatStarRecord(const std::array<int, kStarSlots>& stars) {
    return writeDigitRecord(stars);
}

int starSum(std::string_view record, int count) {
    const std::array<int, kStarSlots> digits = parseStarRecord(record);
    int sum = 0;
    for (std::size_t i = 0; i < digits.size() && static_cast<int>(i) < count; ++i) {
        if (digits[i] >= 0 && digits[i] <= 9) sum += digits[i];
    }
    return sum;
}

}  // namespace levelplay
