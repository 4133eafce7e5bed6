/*
 * Turns rose counts into stars and converts the per-level star record between text and numbers,
 * keeping no state between calls.
 */
#include "level/StarRule.h"

namespace levelplay {

int applyStarRule(int got, int placed, int saved) {
    // Integer division rounds down: of 5 roses half is 2, so 2 collected give 1 star and 3 give 2.
    const int half = placed / 2;
    if (got == 0 && saved <= 0) return 0;
    if (got == placed && saved <= 3) return 3;
    if (got > 0 && half >= got && saved <= 1) return 1;
    if (got < placed && got >= half + 1 && saved <= 2) return 2;
    return saved;
}

std::array<int, kStarSlots> parseStarRecord(std::string_view record) {
    std::array<int, kStarSlots> stars{};
    for (int i = 0; i < kStarSlots && i < static_cast<int>(record.size()); ++i) {
        stars[i] = record[i] - '0';
    }
    return stars;
}

std::string formatStarRecord(const std::array<int, kStarSlots>& stars) {
    std::string out(kStarSlots, '0');
    for (int i = 0; i < kStarSlots; ++i) out[i] = static_cast<char>('0' + stars[i]);
    return out;
}

}  // namespace levelplay
