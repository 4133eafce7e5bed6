/*
 * Reads the saved unlock digits into a usable record and writes them back only through
 * raiseDigits(), with '1' as the highest digit.
 */
#include "core/UnlockRecord.h"

#include "core/LevelNumbers.h"
#include "core/SaveStore.h"
#include "core/SavedKeys.h"

std::string loadUnlockRecord(const SaveStore& store) {
    std::string unlock = store.getString(savedkey::kUnlock, savedkey::kUnlockDefault);
    if (unlock.size() < savedkey::kUnlockDefault.size()) {
        // A saved "11" keeps both characters and takes the default's from the third on.
        unlock += savedkey::kUnlockDefault.substr(unlock.size());
    }
    unlock[0] = '1';
    return unlock;
}

void saveUnlockRecord(SaveStore& store, const std::string& record) {
    store.raiseDigits(savedkey::kUnlock, record, '1');
}

void openLevelInRecord(SaveStore& store, int level) {
    if (level < 1 || level > savedkey::kLevelCount) return;
    std::string record(savedkey::kLevelCount, '0');
    record[levelplay::levelSlot(level)] = '1';
    // The other places stay '0', which raises nothing.
    record[0] = '1';
    store.raiseDigits(savedkey::kUnlock, record, '1');
}
