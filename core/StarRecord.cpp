#include "core/StarRecord.h"

#include <string>

#include "core/LevelNumbers.h"
#include "core/SaveStore.h"
#include "core/SavedKeys.h"

static_assert(savedkey::kStarnumLength == levelplay::kStarSlots,
              "the saved star record and the star rule count the same places");

StarRecord loadStarRecord(const SaveStore& store) {
    const std::string zeros(savedkey::kStarnumLength, '0');
    StarRecord stars = levelplay::parseStarRecord(store.getString(savedkey::kStarnum, zeros));
    // A damaged digit is no rating at all rather than a negative or a fourth star.
    for (int& s : stars) {
        if (s < 0 || s > 3) s = 0;
    }
    return stars;
}

void saveStarRecord(SaveStore& store, const StarRecord& stars) {
    // Raised, not replaced: a level's stars never go down, whatever another copy saved.
    store.raiseDigits(savedkey::kStarnum, levelplay::formatStarRecord(stars), '3');
}

int storedStars(const SaveStore& store, int level) {
    if (level < 1 || level > savedkey::kLevelCount) return 0;
    return loadStarRecord(store)[levelplay::levelSlot(level)];
}

int recordStars(SaveStore& store, int level, int got, int placed) {
    if (level < 1 || level > savedkey::kLevelCount) return 0;
    StarRecord stars = loadStarRecord(store);
    int& held = stars[levelplay::levelSlot(level)];
    const int after = levelplay::applyStarRule(got, placed, held);
    held = after;
    // Written every time, so a record of the wrong length is repaired to 50 digits.
    saveStarRecord(store, stars);
    return after;
}

int storedOwnStars(const SaveStore& store, std::string_view key) {
    const int stars = store.getInteger(key, 0);
    return stars >= 0 && stars <= 3 ? stars : 0;
}

int recordOwnStars(SaveStore& store, std::string_view key, int got, int placed) {
    const int before = storedOwnStars(store, key);
    const int after = levelplay::applyStarRule(got, placed, before);
    if (after != before) store.setInteger(key, after);
    return after;
}
