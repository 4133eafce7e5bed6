// Another program holding the save's write lock (a second copy of the game in the middle of a
// write, a backup tool, an SQLite browser left open) must not stall the game: writes wait in
// memory, reads see them, and they reach the file once the lock is free or at close.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "engine/testing/LogCapture.h"
#include "tests/engine/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using vmq::KeyValueStore;
using Clock = std::chrono::steady_clock;

// Another connection to the file, as another process would hold it.
class OtherProgram {
  public:
    explicit OtherProgram(const fs::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
        sqlite3_busy_timeout(db_, 5000);
    }
    ~OtherProgram() { sqlite3_close(db_); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    void lock() { ASSERT_EQ(exec("BEGIN IMMEDIATE"), SQLITE_OK); }
    void unlock() { ASSERT_EQ(exec("COMMIT"), SQLITE_OK); }
    /// The integer stored for `key` as the file holds it (-1 when absent).
    int storedInteger(const char* key) {
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(
            sqlite3_prepare_v2(db_, "SELECT value FROM kv WHERE key = ?1", -1, &stmt, nullptr),
            SQLITE_OK);
        sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
        const int value = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
        sqlite3_finalize(stmt);
        return value;
    }

  private:
    int exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
    sqlite3* db_ = nullptr;
};

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void waitForARetry() {
    std::this_thread::sleep_for(std::chrono::milliseconds(KeyValueStore::kRetryIntervalMs + 20));
}

TEST(KeyValueStoreLock, WritesWaitInMemoryWhileLockedAndReachTheFileAfter) {
    coretest::ScratchDir folder;
    KeyValueStore store;
    ASSERT_TRUE(store.open(folder.file("store.sqlite3")));
    ASSERT_TRUE(store.setIntegerForKey("meigui", 10));
    std::vector<KeyValueStore::Notice> notices;
    store.setNoticeHandler([&](KeyValueStore::Notice n) { notices.push_back(n); });

    OtherProgram other(folder.file("store.sqlite3"));
    other.lock();
    vmq::testing::LogCapture log;
    const Clock::time_point start = Clock::now();
    for (int i = 1; i <= 30; ++i) {
        EXPECT_FALSE(store.setIntegerForKey("meigui", 10 + i));
        EXPECT_FALSE(store.setStringForKey("starnum", std::string(static_cast<size_t>(i), '3')));
    }
    // Sixty writes used to cost three seconds each; now none of them waits for the lock.
    EXPECT_LT(secondsSince(start), 1.0);
    EXPECT_EQ(store.getIntegerForKey("meigui", 0), 40) << "reads see the newest value";
    EXPECT_EQ(store.getStringForKey("starnum", ""), std::string(30, '3'));
    EXPECT_TRUE(store.hasKey("starnum"));
    EXPECT_EQ(store.pendingWrites(), 2u);
    EXPECT_EQ(log.count("saving is delayed"), 1) << log.all();
    EXPECT_EQ(notices, std::vector{KeyValueStore::Notice::SavingDelayed});

    waitForARetry();
    EXPECT_FALSE(store.retryPendingWrites()) << "still locked";
    other.unlock();
    EXPECT_EQ(other.storedInteger("meigui"), 10);
    EXPECT_FALSE(store.retryPendingWrites()) << "retries are spaced out";
    waitForARetry();
    EXPECT_TRUE(store.retryPendingWrites());
    EXPECT_EQ(store.pendingWrites(), 0u);
    EXPECT_EQ(other.storedInteger("meigui"), 40);
    EXPECT_EQ(log.count("saved now"), 1);
    // Told once a session, not once per lock; and told when what waited is saved.
    other.lock();
    (void)store.setIntegerForKey("meigui", 41);
    other.unlock();
    EXPECT_EQ(notices, (std::vector{KeyValueStore::Notice::SavingDelayed,
                                    KeyValueStore::Notice::SavedAgain}));
}

TEST(KeyValueStoreLock, CloseWritesWhatWaitsOnceTheLockIsFree) {
    coretest::ScratchDir folder;
    {
        KeyValueStore store;
        ASSERT_TRUE(store.open(folder.file("store.sqlite3")));
        OtherProgram other(folder.file("store.sqlite3"));
        other.lock();
        EXPECT_FALSE(store.setIntegerForKey("maxguoguan", 12));
        EXPECT_FALSE(store.setBoolForKey("music", false));
        // The other program lets go a moment after the game starts closing.
        std::thread release([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            other.unlock();
        });
        store.close();
        release.join();
    }
    KeyValueStore again;
    ASSERT_TRUE(again.open(folder.file("store.sqlite3")));
    EXPECT_EQ(again.getIntegerForKey("maxguoguan", 0), 12);
    EXPECT_FALSE(again.getBoolForKey("music", true));
}

TEST(KeyValueStoreLock, ABatchIsWrittenWhenItEnds) {
    coretest::ScratchDir folder;
    KeyValueStore store;
    ASSERT_TRUE(store.open(folder.file("store.sqlite3")));
    OtherProgram other(folder.file("store.sqlite3"));
    {
        KeyValueStore::Batch outer(store);
        EXPECT_FALSE(store.setIntegerForKey("cmin", 2));
        {
            KeyValueStore::Batch inner(store);
            EXPECT_FALSE(store.setIntegerForKey("csec", 59));
        }
        EXPECT_EQ(other.storedInteger("csec"), -1) << "an inner batch does not write";
        EXPECT_EQ(store.getIntegerForKey("csec", 0), 59);
    }
    EXPECT_EQ(store.pendingWrites(), 0u);
    EXPECT_EQ(other.storedInteger("cmin"), 2);
    EXPECT_EQ(other.storedInteger("csec"), 59);
}

}  // namespace
