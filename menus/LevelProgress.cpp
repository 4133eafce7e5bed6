/*
 * Ties the shared digit-record reader and writer to the one-number-per-level array type.
 */
#include "menus/LevelProgress.h"

#include "core/StarRule.h"

LevelDigits readLevelDigits(std::string_view text) {
    return levelplay::readDigitRecord<LevelDigits{}.size()>(text);
}

std::string writeLevelDigits(const LevelDigits& digits) {
    return levelplay::writeDigitRecord(digits);
}
