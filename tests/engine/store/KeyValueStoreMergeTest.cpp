// Several copies of the game on one save: each write is made again on what the file holds when
// it commits, so additions add up, raised records never go down, and a copy that had to wait
// (locked out) merges its changes instead of writing old values over newer ones.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreChange.h"
#include "tests/engine/ScratchDir.h"

namespace {

using vmq::KeyValueStore;
using vmq::StoreChange;
using vmq::StoreType;
using vmq::StoreValue;

// The largest signed 32-bit integer, given as the upper bound of the additions so that a sum stops
// there instead of overflowing.
constexpr std::int32_t kMax = 2147483647;

// Runs the statement over a connection of its own, as a separate program would, waiting up to five
// seconds for a lock. A failed ASSERT here ends this helper, not the test that called it.
void exec(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_busy_timeout(db, 5000);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST(StoreChange, ChangesApplyInOrderOnWhatIsStored) {
    const StoreValue ten{StoreType::Integer, 10, {}};
    const StoreValue word{StoreType::String, 0, "abc"};
    // An empty `stored` stands for a key that is absent. An add lists the amount, the base used
    // when no integer is stored, and the lowest and highest result: 5 with base 7 onto nothing
    // gives 12, and -50 onto 10 stops at 0. Digits compare place by place: "3010" with "1203"
    // gives "3213". With '3' as the highest valid digit, "x3/1" loses its x and slash to the
    // writer's 1 and 0, giving "1303".
    const struct {
        const char* what;
        std::optional<StoreValue> stored;
        vmq::StoreChanges changes;
        std::int64_t number;
        std::string text;
    } cases[] = {
        {"add to a stored integer", ten, {StoreChange::add(5, 0, 0, kMax)}, 15, ""},
        {"add to nothing starts from the base",
         std::nullopt,
         {StoreChange::add(5, 7, 0, kMax)},
         12,
         ""},
        {"add to a word starts from the base", word, {StoreChange::add(1, 3, 0, kMax)}, 4, ""},
        {"add saturates at the range", ten, {StoreChange::add(-50, 0, 0, kMax)}, 0, ""},
        {"a spend after a saturated gain",
         ten,
         {StoreChange::add(kMax, 0, 0, kMax), StoreChange::add(-20, 0, 0, kMax)},
         kMax - 20,
         ""},
        {"raise keeps the greater", ten, {StoreChange::raise({StoreType::Integer, 4, {}})}, 10, ""},
        {"raise lifts", ten, {StoreChange::raise({StoreType::Integer, 40, {}})}, 40, ""},
        {"set then add",
         ten,
         {StoreChange::set({StoreType::Integer, 1, {}}), StoreChange::add(2, 0, 0, kMax)},
         3,
         ""},
        {"digits raised place by place",
         StoreValue{StoreType::String, 0, "3010"},
         {StoreChange::raiseDigits("1203")},
         0,
         "3213"},
        {"digits take the writer's length",
         StoreValue{StoreType::String, 0, "3333333"},
         {StoreChange::raiseDigits("0000")},
         0,
         "3333"},
        {"digits onto nothing", std::nullopt, {StoreChange::raiseDigits("12")}, 0, "12"},
        // A damaged place would otherwise outrank every real value for ever.
        {"damaged places are written over",
         StoreValue{StoreType::String, 0, "x3/1"},
         {StoreChange::raiseDigits("1203", '3')},
         0,
         "1303"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<StoreValue> out = vmq::applyStoreChanges(c.stored, c.changes);
        ASSERT_TRUE(out.has_value());
        // An empty `text` marks a case about numbers, so a case expecting an empty string could
        // not be told apart.
        if (c.text.empty()) {
            EXPECT_EQ(out->number, c.number);
        } else {
            EXPECT_EQ(out->text, c.text);
        }
        // Folding the changes into one list gives the same result.
        vmq::StoreChanges folded;
        // Folding may not simply sum the amounts. In the saturated case 10 + kMax stops at kMax
        // and the spend leaves kMax - 20, while the net amount kMax - 20 added to 10 would give
        // kMax - 10.
        for (const StoreChange& change : c.changes) vmq::appendStoreChange(folded, change);
        const std::optional<StoreValue> again = vmq::applyStoreChanges(c.stored, folded);
        EXPECT_EQ(again->number, out->number);
        EXPECT_EQ(again->text, out->text);
    }
}

TEST(KeyValueStoreMerge, TwoCopiesKeepEachOthersProgress) {
    coretest::ScratchDir folder;
    KeyValueStore one;
    KeyValueStore two;
    ASSERT_TRUE(one.open(folder.file("store.sqlite3")));
    ASSERT_TRUE(two.open(folder.file("store.sqlite3")));
    ASSERT_TRUE(one.setIntegerForKey("meigui", 6));
    // Each copy read 6 roses; each adds its own.
    EXPECT_TRUE(one.addToIntegerForKey("meigui", 3, 0, 0, kMax));
    // Lands on the 9 that the first copy left, giving 6 + 3 + 4 = 13; a total worked out from the
    // old 6 would store 10 and lose three roses.
    EXPECT_TRUE(two.addToIntegerForKey("meigui", 4, 0, 0, kMax));
    EXPECT_TRUE(one.raiseDigitsForKey("starnum", "3000"));
    EXPECT_TRUE(two.raiseDigitsForKey("starnum", "0020"));
    EXPECT_TRUE(one.raiseIntegerForKey("maxguoguan", 9));
    // Lower than the stored 9, so nothing goes down, yet the call still returns true: the result
    // tells whether the write went through, not whether the value changed.
    EXPECT_TRUE(two.raiseIntegerForKey("maxguoguan", 5));
    EXPECT_TRUE(two.raiseBoolForKey("maximumenable", true));
    EXPECT_TRUE(one.raiseBoolForKey("maximumenable", false));
    // Both connections must agree, the one that wrote last and the one that did not.
    for (KeyValueStore* store : {&one, &two}) {
        EXPECT_EQ(store->getIntegerForKey("meigui", 0), 13);
        EXPECT_EQ(store->getStringForKey("starnum", ""), "3020");
        EXPECT_EQ(store->getIntegerForKey("maxguoguan", 0), 9);
        EXPECT_TRUE(store->getBoolForKey("maximumenable", false));
    }
}

// The case that lost progress: the game is locked out while another program adds 100 roses and
// opens every level; the game's held-back win must merge into that, not overwrite it.
TEST(KeyValueStoreMerge, HeldBackChangesMergeIntoWhatAnotherProgramCommitted) {
    coretest::ScratchDir folder;
    KeyValueStore game;
    ASSERT_TRUE(game.open(folder.file("store.sqlite3")));
    // Committed before the lock is taken, so the other program's UPDATE statements find rows to
    // change.
    ASSERT_TRUE(game.setIntegerForKey("meigui", 6));
    ASSERT_TRUE(game.setStringForKey("unlock", "1110"));

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(folder.file("store.sqlite3").c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once rather than at the first UPDATE, so the game is
    // already locked out when its win arrives.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        // The three changes are tried together when this scope ends; the lock is still held then,
        // so each key stays pending.
        KeyValueStore::Batch win(game);
        (void)game.addToIntegerForKey("meigui", 1, 0, 0, kMax);
        (void)game.raiseDigitsForKey("unlock", "1111");
        (void)game.raiseDigitsForKey("starnum", "0003");
    }
    EXPECT_EQ(game.pendingWrites(), 3u) << "locked out: the win waits in memory";
    // The closing COMMIT frees the lock, so by the time the game retries, these newer values are
    // in the file.
    ASSERT_EQ(sqlite3_exec(other,
                           "UPDATE kv SET value = value + 100 WHERE key = 'meigui';"
                           "UPDATE kv SET value = '1111' WHERE key = 'unlock'; COMMIT",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    // Retries are spaced by this interval and an earlier call would be turned away, hence the wait
    // slightly past it.
    std::this_thread::sleep_for(std::chrono::milliseconds(KeyValueStore::kRetryIntervalMs + 20));
    EXPECT_TRUE(game.retryPendingWrites());
    game.close();

    // Read through a new store after the first is closed, so the values can come from nowhere but
    // the file.
    KeyValueStore after;
    ASSERT_TRUE(after.open(folder.file("store.sqlite3")));
    // 6 + 100 + 1. Writing back the game's own total of 7 would have wiped out the other program's
    // hundred.
    EXPECT_EQ(after.getIntegerForKey("meigui", 0), 107);
    EXPECT_EQ(after.getStringForKey("unlock", ""), "1111");
    EXPECT_EQ(after.getStringForKey("starnum", ""), "0003");
}

TEST(KeyValueStoreMerge, ASetStillReplaces) {
    coretest::ScratchDir folder;
    KeyValueStore one;
    ASSERT_TRUE(one.open(folder.file("store.sqlite3")));
    ASSERT_TRUE(one.setIntegerForKey("countmin", 9));
    // Changed behind the open store's back: reading 4 afterwards shows it does not answer from the
    // 9 it wrote itself.
    exec(folder.file("store.sqlite3"), "UPDATE kv SET value = 4 WHERE key = 'countmin'");
    EXPECT_EQ(one.getIntegerForKey("countmin", 0), 4) << "reads see the file";
    // Unlike a raise, a set may lower the value: 2 replaces the 4 in the file.
    ASSERT_TRUE(one.setIntegerForKey("countmin", 2));
    EXPECT_EQ(one.getIntegerForKey("countmin", 0), 2);
}

}  // namespace
