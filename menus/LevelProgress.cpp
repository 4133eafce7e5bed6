#include "menus/LevelProgress.h"

LevelDigits readLevelDigits(std::string_view text) {
    LevelDigits digits{};
    for (std::size_t i = 0; i < digits.size() && i < text.size(); ++i) {
        digits[i] = static_cast<unsigned char>(text[i]) - '0';
    }
    return digits;
}

std::string writeLevelDigits(const LevelDigits& digits) {
    std::string text;
    text.reserve(digits.size());
    for (int d : digits) text.push_back(static_cast<char>('0' + d));
    return text;
}
