/*
 * Runs the key-value store against real files in scratch folders, covering plain values, reads
 * across types, files it cannot use and places it cannot write. Most tests write through one
 * store, let it close at the end of a block, then open another on the same path to see what
 * reached the disk. Unusable files come from a table of small maker functions, each of which
 * spoils the path before the store opens it. Log captures and notice handlers are set up before
 * open, because open already reports through them.
 */
#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "engine/testing/ScopedEnv.h"
#include "tests/engine/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using coretest::readBytes;
using vmq::KeyValueStore;

// Leaves out names with -wal or -shm, so a save set aside together with its journal files still
// counts once. The order is whatever the directory iterator gives, so rely on the count or on a
// single entry.
std::vector<fs::path> brokenCopies(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".broken-") != std::string::npos && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// The temporary stream is closed at the end of the statement, so the bytes are written out before
// a caller opens the file. Existing contents are replaced, which damagedPages relies on.
void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

TEST(KeyValueStore, UnwrittenKeysReadAsTheirDefaults) {
    coretest::ScratchDir folder;
    KeyValueStore store;
    ASSERT_TRUE(store.open(folder.file("store.sqlite3")));
    EXPECT_EQ(store.getIntegerForKey("meigui", 0), 0);
    EXPECT_EQ(store.getIntegerForKey("jueseIndex", 1), 1);
    EXPECT_TRUE(store.getBoolForKey("music", true));
    EXPECT_FALSE(store.getBoolForKey("maximum", false));
    EXPECT_EQ(store.getStringForKey("juese", "100000"), "100000");
    // Asked last on purpose: meigui was read with a default above, and a read must not create the
    // key.
    EXPECT_FALSE(store.hasKey("meigui"));
}

TEST(KeyValueStore, ValuesSurviveAReopen) {
    coretest::ScratchDir folder;
    const std::string stars(50, '3');
    {
        KeyValueStore store;
        ASSERT_TRUE(store.open(folder.file("store.sqlite3")));
        store.setIntegerForKey("meigui", 1234);
        store.setIntegerForKey("countmin", -2);
        // The smallest 32-bit integer, written as a subtraction because 2147483648 does not fit an
        // int.
        store.setIntegerForKey("big", -2147483647 - 1);
        store.setBoolForKey("music", false);
        store.setBoolForKey("maximumenable", true);
        store.setStringForKey("starnum", stars);
        // Quotes and SQL text must come back unchanged, which fails if a value is ever pasted into
        // a statement.
        store.setStringForKey("quote", "it's \"odd\"; DROP TABLE kv; --");
        store.setStringForKey("empty", "");
        store.setIntegerForKey("meigui", 1235);  // the last write wins
    }
    // The first store is destroyed by now, so these values can only come from the file.
    KeyValueStore store;
    ASSERT_TRUE(store.open(folder.file("store.sqlite3")));
    EXPECT_EQ(store.getIntegerForKey("meigui", 0), 1235);
    EXPECT_EQ(store.getIntegerForKey("countmin", 0), -2);
    EXPECT_EQ(store.getIntegerForKey("big", 0), -2147483647 - 1);
    EXPECT_FALSE(store.getBoolForKey("music", true));
    EXPECT_TRUE(store.getBoolForKey("maximumenable", false));
    EXPECT_EQ(store.getStringForKey("starnum", ""), stars);
    EXPECT_EQ(store.getStringForKey("quote", ""), "it's \"odd\"; DROP TABLE kv; --");
    // A stored empty string is a value, not a missing key, so the default must not appear.
    EXPECT_EQ(store.getStringForKey("empty", "default"), "");
    EXPECT_TRUE(store.movedAsidePath().empty());
}

TEST(KeyValueStore, ReadingWithAnotherTypeConverts) {
    coretest::ScratchDir folder;
    KeyValueStore store;
    ASSERT_TRUE(store.open(folder.file("store.sqlite3")));
    store.setBoolForKey("flag", true);
    store.setIntegerForKey("count", 0);
    store.setStringForKey("text", "17");
    store.setStringForKey("word", "hello");
    // The default differs from the expected answer here, so falling back to it would show: true
    // reads as 1, not 5.
    EXPECT_EQ(store.getIntegerForKey("flag", 5), 1);
    EXPECT_EQ(store.getStringForKey("flag", ""), "true");
    EXPECT_FALSE(store.getBoolForKey("count", true));
    EXPECT_EQ(store.getStringForKey("count", "x"), "0");
    EXPECT_EQ(store.getIntegerForKey("text", 0), 17);
    EXPECT_EQ(store.getIntegerForKey("word", 9), 9);
    // Both defaults are tried, since a fixed answer for an unreadable word would pass one of the
    // two checks.
    EXPECT_TRUE(store.getBoolForKey("word", true));
    EXPECT_FALSE(store.getBoolForKey("word", false));
    // A key rewritten with another type takes the new type.
    store.setStringForKey("count", "none");
    // Had the old integer survived the rewrite, this would read 0; "none" is no number, so the
    // default -1 comes back.
    EXPECT_EQ(store.getIntegerForKey("count", -1), -1);
}

TEST(KeyValueStore, KeysAreExactAndCaseSensitive) {
    coretest::ScratchDir folder;
    KeyValueStore store;
    ASSERT_TRUE(store.open(folder.file("store.sqlite3")));
    store.setIntegerForKey("min", 5);
    store.setIntegerForKey("cmin", 2);
    EXPECT_EQ(store.getIntegerForKey("min", 0), 5);
    EXPECT_EQ(store.getIntegerForKey("MIN", 0), 0);
    EXPECT_EQ(store.getIntegerForKey("cmin", 0), 2);
    // An empty key is looked up like one that was never written and gives the default.
    EXPECT_EQ(store.getIntegerForKey("", 3), 3);
}

// Both stores stay open throughout, so each must notice a write made after its own open. The last
// check also catches a stale copy: first wrote 40 itself and must now read 20.
TEST(KeyValueStore, TwoStoresOnOneFileSeeEachOthersWrites) {
    coretest::ScratchDir folder;
    KeyValueStore first;
    KeyValueStore second;
    ASSERT_TRUE(first.open(folder.file("store.sqlite3")));
    ASSERT_TRUE(second.open(folder.file("store.sqlite3")));
    first.setIntegerForKey("meigui", 40);
    EXPECT_EQ(second.getIntegerForKey("meigui", 0), 40);
    second.setIntegerForKey("meigui", 20);
    EXPECT_EQ(first.getIntegerForKey("meigui", 0), 20);
}

// One way to spoil a save. The maker is a plain function pointer, called with a path in a new
// scratch folder before any store opens it.
struct BrokenFile {
    const char* what;
    void (*make)(const fs::path& file);
};

// Long enough to hold a database header, but it does not begin with SQLite's header text.
void garbage(const fs::path& file) {
    writeBytes(file, std::string(8192, '\x5a'));
}

// Fifteen bytes: the header text without its closing zero byte, far short of the 100-byte header.
void truncatedHeader(const fs::path& file) {
    writeBytes(file, "SQLite format 3");
}

// Builds a real store first, so that the file passes a look at its header and fails only further
// in.
void damagedPages(const fs::path& file) {
    {
        KeyValueStore store;
        ASSERT_TRUE(store.open(file));
        for (int i = 0; i < 400; ++i) {
            store.setStringForKey("key" + std::to_string(i),
                                  std::string(100, static_cast<char>('a' + i % 26)));
        }
    }
    // Scribble over the middle of the file, past the header page, after the WAL was merged.
    std::string bytes = readBytes(file);
    // 400 values of 100 characters make at least 40000 bytes. A smaller file would mean the rows
    // had not reached the main file, and the damage below might miss them.
    ASSERT_GT(bytes.size(), 16384u);
    // Changes bytes 4196 to 7095 and leaves the first 4096 as they were, header included.
    for (std::size_t i = 4096 + 100; i < 4096 + 3000; ++i) bytes[i] = static_cast<char>(i * 7);
    writeBytes(file, bytes);
}

// A sound database whose table has the right name but other columns, so the name alone cannot
// decide whether the file is usable.
void foreignTable(const fs::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db, "CREATE TABLE kv (name TEXT, something BLOB)", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
}

// Creates the database if it is missing and runs each statement in the string, as sqlite3_exec
// accepts several separated by semicolons. The handle is closed before the store gets the file.
void runSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
}

// Names a store would read but never write through: every launch used to run in memory only.
void kvView(const fs::path& file) {
    // SELECT works on a view, but SQLite refuses an INSERT into one that has no INSTEAD OF
    // trigger.
    runSql(file,
           "CREATE TABLE t (key TEXT PRIMARY KEY, type INTEGER, value);"
           "CREATE VIEW kv AS SELECT key, type, value FROM t");
}
// The column names match, but nothing keeps key unique, so a key could end up with two rows.
void kvWithoutPrimaryKey(const fs::path& file) {
    runSql(file, "CREATE TABLE kv (key TEXT, type INTEGER, value)");
}
void kvWithAnExtraColumn(const fs::path& file) {
    runSql(file, "CREATE TABLE kv (key TEXT PRIMARY KEY, type INTEGER, value, note TEXT)");
}
// Took writes of ours only to refuse every one of them.
void kvWithAnIntegerKey(const fs::path& file) {
    // An INTEGER PRIMARY KEY column accepts only integers, so a text key such as meigui is a
    // datatype mismatch.
    runSql(file, "CREATE TABLE kv (key INTEGER PRIMARY KEY, type INTEGER, value)");
}
// Another program's database: it has no kv table, and used to be given one.
void anotherProgramsDatabase(const fs::path& file) {
    runSql(file,
           "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES "
           "('ann', 3)");
}
// SQLite ignores case in names and keeps tables and indexes in one namespace, so this index
// prevents a table named kv from being created.
void kvAsAnIndex(const fs::path& file) {
    runSql(file, "CREATE TABLE t (a); CREATE INDEX KV ON t (a)");
}

TEST(KeyValueStore, AnUnusableFileIsMovedAsideKeptAndAFreshStoreStarts) {
    const BrokenFile cases[] = {
        {"garbage bytes", garbage},
        {"a cut-off header", truncatedHeader},
        {"damaged pages", damagedPages},
        {"another program's kv table", foreignTable},
        {"a view named kv", kvView},
        {"a kv table without its primary key", kvWithoutPrimaryKey},
        {"a kv table with an extra column", kvWithAnExtraColumn},
        {"an index named KV", kvAsAnIndex},
        {"a kv table keyed by integers", kvWithAnIntegerKey},
        {"another program's database", anotherProgramsDatabase},
    };
    for (const BrokenFile& c : cases) {
        SCOPED_TRACE(c.what);
        coretest::ScratchDir folder;
        c.make(folder.file("store.sqlite3"));
        // Must be read before open, which moves the file and puts a fresh one at the same path.
        const std::string before = readBytes(folder.file("store.sqlite3"));

        vmq::testing::LogCapture log;
        KeyValueStore store;
        // Open succeeds even though the old file was unusable, because the fresh store in its
        // place can be written.
        EXPECT_TRUE(store.open(folder.file("store.sqlite3")));

        const std::vector<fs::path> copies = brokenCopies(folder.dir());
        // Fatal on a mismatch, since copies[0] is used right after.
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(store.movedAsidePath(), copies[0]);
        EXPECT_TRUE(readBytes(copies[0]) == before) << "the broken file is kept as it was";
        EXPECT_EQ(log.count("moved it to"), 1);
        EXPECT_EQ(store.getIntegerForKey("meigui", 7), 7);
        EXPECT_TRUE(store.setIntegerForKey("meigui", 8));
        store.close();

        KeyValueStore again;
        ASSERT_TRUE(again.open(folder.file("store.sqlite3")));
        EXPECT_EQ(again.getIntegerForKey("meigui", 0), 8);
        // The second open finds a healthy file, so setting aside happens once and not at each
        // launch.
        EXPECT_TRUE(again.movedAsidePath().empty());
    }
}

// Each round overwrites the path with garbage after the previous store is gone. Both rounds can
// fall within one second, so a name built only from a whole-second time would collide.
TEST(KeyValueStore, ASecondBrokenFileGetsItsOwnName) {
    coretest::ScratchDir folder;
    for (int round = 0; round < 2; ++round) {
        garbage(folder.file("store.sqlite3"));
        KeyValueStore store;
        EXPECT_TRUE(store.open(folder.file("store.sqlite3")));
    }
    EXPECT_EQ(brokenCopies(folder.dir()).size(), 2u);
}

TEST(KeyValueStore, AnImpossibleLocationPlaysOnInMemoryAndTouchesNothing) {
    coretest::ScratchDir folder;
    writeBytes(folder.file("plain"), "a file, not a folder");

    vmq::testing::LogCapture log;
    KeyValueStore store;
    // A regular file stands where the parent folder should be, so neither the folder nor the save
    // can be created.
    EXPECT_FALSE(store.open(folder.file("plain") / "store.sqlite3"));
    EXPECT_EQ(log.count("kept in memory"), 1) << log.all();
    EXPECT_TRUE(store.isWaitingForFile());
    // False means the change is not on disk; the read below still sees it in memory.
    EXPECT_FALSE(store.setIntegerForKey("meigui", 3));
    EXPECT_EQ(store.getIntegerForKey("meigui", 0), 3);
    EXPECT_FALSE(store.close()) << "the change was lost, and close says so";
    EXPECT_TRUE(readBytes(folder.file("plain")) == "a file, not a folder");
}

TEST(KeyValueStore, APathTooLongForSqliteSaysSoAndPlaysOnInMemory) {
    coretest::ScratchDir folder;
    fs::path deep = folder.dir();
    // Six names of 90 characters add over 540 to the path, past the 512 bytes SQLite's Unix layer
    // allows by default, while each single name stays within usual file system limits.
    for (int i = 0; i < 6; ++i) deep /= std::string(90, static_cast<char>('a' + i));

    vmq::testing::LogCapture log;
    KeyValueStore store;
    std::vector<KeyValueStore::Notice> notices;
    store.setNoticeHandler([&](KeyValueStore::Notice n) { notices.push_back(n); });
    EXPECT_FALSE(store.open(deep / "store.sqlite3"));
    EXPECT_EQ(log.count("too long for SQLite"), 1) << log.all();
    EXPECT_EQ(log.count("--data-dir"), 1);
    EXPECT_EQ(notices, std::vector{KeyValueStore::Notice::MemoryOnly});
    // Returns true here, whereas the store waiting for its file in the test above returns false
    // for the same write.
    EXPECT_TRUE(store.setIntegerForKey("meigui", 3));
    EXPECT_EQ(store.getIntegerForKey("meigui", 0), 3);
}

// The checks run in a child that cannot write the file: as an unprivileged user when the tests
// run as root (permissions do not bind root), else with the file and its folder made read-only.
TEST(KeyValueStore, AReadOnlyStoreShowsTheSavedProgressAndSaysItOnce) {
    coretest::ScratchDir folder;
    {
        KeyValueStore store;
        ASSERT_TRUE(store.open(folder.file("store.sqlite3")));
        store.setIntegerForKey("maxguoguan", 17);
        store.setStringForKey("starnum", "3321");
    }
    const std::string before = readBytes(folder.file("store.sqlite3"));
    fs::permissions(folder.file("store.sqlite3"),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Without write permission on the folder, SQLite cannot create -wal or -shm files beside the
    // save either.
    fs::permissions(folder.dir(), fs::perms::owner_read | fs::perms::owner_exec |
                                      fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
    // Giving up root cannot be undone within a process, so it happens in a child and the parent
    // keeps its rights.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && setuid(65534) != 0) _exit(90);
        // Test results recorded in a child do not reach the parent, so failures are counted here
        // and returned as the exit status.
        int failures = 0;
        const auto check = [&](bool ok, const char* what) {
            if (!ok) std::fprintf(stderr, "read-only store: %s\n", what), ++failures;
        };
        vmq::testing::LogCapture log;
        KeyValueStore store;
        int told = 0;
        store.setNoticeHandler(
            [&](KeyValueStore::Notice n) { told += n == KeyValueStore::Notice::ReadOnly; });
        check(!store.open(folder.file("store.sqlite3")), "open says the file is not writable");
        check(store.isReadOnly(), "the store knows it is read-only");
        check(store.getIntegerForKey("maxguoguan", 0) == 17, "the saved level is read");
        check(store.getStringForKey("starnum", "") == "3321", "the saved stars are read");
        check(!store.setIntegerForKey("maxguoguan", 18), "a write is not on disk");
        check(store.getIntegerForKey("maxguoguan", 0) == 18, "play goes on in memory");
        (void)store.setIntegerForKey("meigui", 5);
        // Closed before counting, so the single log line and single notice cover the open, both
        // writes and the close.
        store.close();
        check(log.count("can only be read") == 1, "one line says so");
        check(told == 1, "the player is told once");
        if (failures) std::fprintf(stderr, "%s", log.all().c_str());
        // Skips destructors and exit handlers, so the child's copies of the parent's objects,
        // folder among them, do nothing.
        _exit(failures);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit status to read, so this comes first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(readBytes(folder.file("store.sqlite3")) == before)
        << "the read-only file is untouched";
}

TEST(KeyValueStore, DefaultPathIsTheGivenDataFolderOrTheUsersDataFolder) {
    EXPECT_EQ(KeyValueStore::defaultPath(fs::path("/tmp/somewhere")),
              fs::path("/tmp/somewhere/store.sqlite3"));
    coretest::ScratchDir folder;
    // Points the user's data folder into the scratch folder while the default path is worked out.
    const vmq::testing::ScopedEnv dataHome("XDG_DATA_HOME", folder.dir().c_str());
    // The engine knows no game: the game names its folder.
    KeyValueStore::setDataFolderName("some studio", "some game");
    EXPECT_EQ(KeyValueStore::defaultPath(), folder.dir() / "some studio/some game/store.sqlite3");
    // The folder name is static and would outlast this test, so it is emptied again.
    KeyValueStore::setDataFolderName("", "");
}

TEST(KeyValueStore, OpenCreatesMissingFolders) {
    coretest::ScratchDir folder;
    KeyValueStore store;
    // Neither a nor b exists yet, so more than one level has to be created.
    ASSERT_TRUE(store.open(folder.dir() / "a" / "b" / "store.sqlite3"));
    EXPECT_TRUE(fs::exists(folder.dir() / "a" / "b" / "store.sqlite3"));
}

}  // namespace
