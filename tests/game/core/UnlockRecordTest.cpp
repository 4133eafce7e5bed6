/*
 * Checks the record of open levels, a string of 48 places with '1' for an open level. Loading
 * fills up a short record and opens level 1 in any case; saving merges with what is stored, so a
 * place that is open stays open.
 */
#include "core/UnlockRecord.h"

#include <gtest/gtest.h>

#include <string>

#include "core/MemorySaveStore.h"
#include "core/SavedKeys.h"
#include "core/StarRecord.h"

namespace {

namespace sk = savedkey;

// The head may have at most 48 characters: the subtraction is unsigned and would wrap round for a
// longer one.
std::string padded(std::string head) {
    return head + std::string(48 - head.size(), '0');
}

TEST(UnlockRecord, ReadsFortyEightPlacesWithLevelOneOpen) {
    const struct {
        const char* what;
        const char* stored;  // nullptr: never written
        std::string read;
    } cases[] = {
        {"never written", nullptr, padded("1")},
        {"emptied", "", padded("1")},
        {"a lone zero", "0", padded("1")},
        {"level 1 locked by damage", "0110", padded("1110")},
        {"short", "111", padded("111")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MemorySaveStore store;
        if (c.stored) store.setString(sk::kUnlock, c.stored);
        EXPECT_EQ(loadUnlockRecord(store), c.read);
    }
}

// Open levels stay open whatever is written; a damaged place no longer keeps a level shut.
TEST(UnlockRecord, OpeningOnlyOpensAndRepairsDamage) {
    MemorySaveStore store;
    store.setString(sk::kUnlock, padded("1x01"));
    openLevelInRecord(store, 2);
    EXPECT_EQ(store.getString(sk::kUnlock, ""), padded("1101"));
    // The record passed in has levels 2 and 4 shut, yet both stay open in the store.
    saveUnlockRecord(store, padded("1"));
    EXPECT_EQ(store.getString(sk::kUnlock, ""), padded("1101")) << "nothing closes";
}

TEST(UnlockRecord, ADamagedStarPlaceIsWrittenOverByAWin) {
    MemorySaveStore store;
    // Level 1's damaged place counts as no stars, so a win with every rose writes 3, while level 2
    // keeps its 2.
    store.setString(sk::kStarnum, "x2" + std::string(48, '0'));
    EXPECT_EQ(recordStars(store, 1, 1, 1), 3);
    EXPECT_EQ(store.getString(sk::kStarnum, "").substr(0, 2), "32");
}

}  // namespace
