// A save that cannot be reached now is not a broken save: it is never set aside, the game
// plays on with what can be read of it and keeps this session's changes in memory, and once
// the file can be opened again the changes are merged into it.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "engine/testing/LogCapture.h"
#include "tests/engine/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using coretest::readBytes;
using vmq::KeyValueStore;

int setAsideCopies(const fs::path& dir) {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        n += entry.path().filename().string().find(".broken-") != std::string::npos;
    }
    return n;
}

// A save with 5 roses, closed as a game closes it.
void savedGame(const fs::path& file) {
    KeyValueStore store;
    ASSERT_TRUE(store.open(file));
    ASSERT_TRUE(store.setIntegerForKey("meigui", 5));
}

void waitToReopen() {
    std::this_thread::sleep_for(std::chrono::milliseconds(KeyValueStore::kReopenIntervalMs + 50));
}

TEST(KeyValueStoreReach, AFileThatCannotBeReachedIsNeverMoved) {
    const struct {
        const char* what;
        bool saved;  // a save was there first
        void (*block)(const fs::path& file);
        int rosesShown;  // what the game reads meanwhile
    } cases[] = {
        {"a folder where the -wal goes", true,
         [](const fs::path& f) { fs::create_directory(fs::path(f.string() + "-wal")); }, 5},
        {"a save that is a link to itself", false,
         [](const fs::path& f) { fs::create_symlink(f.filename(), f); }, 0},
        {"a folder in the save's place", false, [](const fs::path& f) { fs::create_directory(f); },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        coretest::ScratchDir folder;
        const fs::path file = folder.file("store.sqlite3");
        if (c.saved) savedGame(file);
        const std::string before = c.saved ? readBytes(file) : "";
        c.block(file);

        vmq::testing::LogCapture log;
        std::vector<KeyValueStore::Notice> notices;
        KeyValueStore store;
        store.setNoticeHandler([&](KeyValueStore::Notice n) { notices.push_back(n); });
        EXPECT_FALSE(store.open(file));
        EXPECT_TRUE(store.isWaitingForFile());
        EXPECT_EQ(notices, std::vector{KeyValueStore::Notice::Unreachable});
        EXPECT_EQ(store.getIntegerForKey("meigui", 0), c.rosesShown);
        EXPECT_FALSE(store.addToIntegerForKey("meigui", 1, 0, 0, 1000));
        EXPECT_EQ(store.getIntegerForKey("meigui", 0), c.rosesShown + 1);
        EXPECT_FALSE(store.close());
        EXPECT_EQ(setAsideCopies(folder.dir()), 0);
        if (c.saved) {
            EXPECT_TRUE(readBytes(file) == before) << "the save is left as it was";
        }
    }
}

TEST(KeyValueStoreReach, TheChangesMergeIntoTheFileOnceItCanBeOpened) {
    coretest::ScratchDir folder;
    const fs::path file = folder.file("store.sqlite3");
    savedGame(file);
    const fs::path wal(file.string() + "-wal");
    fs::create_directory(wal);

    std::vector<KeyValueStore::Notice> notices;
    KeyValueStore store;
    store.setNoticeHandler([&](KeyValueStore::Notice n) { notices.push_back(n); });
    EXPECT_FALSE(store.open(file));
    EXPECT_FALSE(store.addToIntegerForKey("meigui", 2, 0, 0, 1000));
    EXPECT_FALSE(store.raiseDigitsForKey("starnum", "03"));
    waitToReopen();
    EXPECT_FALSE(store.retryPendingWrites()) << "still blocked";

    fs::remove(wal);
    waitToReopen();
    EXPECT_TRUE(store.retryPendingWrites());
    EXPECT_FALSE(store.isWaitingForFile());
    EXPECT_EQ(notices,
              (std::vector{KeyValueStore::Notice::Unreachable, KeyValueStore::Notice::SavedAgain}));
    EXPECT_TRUE(store.close());

    KeyValueStore after;
    ASSERT_TRUE(after.open(file));
    EXPECT_EQ(after.getIntegerForKey("meigui", 0), 7);
    EXPECT_EQ(after.getStringForKey("starnum", ""), "03");
}

// A game that stopped without closing leaves its last progress in the -wal; in a folder that
// cannot be written (so no -shm can be made) that progress used to be ignored, or the game ran
// empty in memory. It is read from a private copy now.
TEST(KeyValueStoreReach, AJournalLeftInAReadOnlyFolderIsStillRead) {
    coretest::ScratchDir folder;
    const fs::path file = folder.file("store.sqlite3");
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db,
                     "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                     "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
                     " value NOT NULL) WITHOUT ROWID; INSERT INTO kv VALUES ('meigui', 1, 77)",
                     nullptr, nullptr, nullptr);
        _exit(0);  // stopped without closing: the rows are only in the -wal
    }
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    fs::remove(fs::path(file.string() + "-shm"));
    ASSERT_GT(fs::file_size(fs::path(file.string() + "-wal")), 0u);
    fs::permissions(folder.dir(), fs::perms::owner_read | fs::perms::owner_exec |
                                      fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
    const pid_t reader = fork();
    ASSERT_GE(reader, 0);
    if (reader == 0) {
        if (geteuid() == 0 && setuid(65534) != 0) _exit(90);
        KeyValueStore store;
        const bool opened = store.open(file);
        const int roses = store.getIntegerForKey("meigui", -1);
        if (opened || !store.isReadOnly() || roses != 77) {
            std::fprintf(stderr, "opened %d, read-only %d, roses %d\n", opened, store.isReadOnly(),
                         roses);
            _exit(1);
        }
        _exit(0);
    }
    ASSERT_EQ(waitpid(reader, &status, 0), reader);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A copy of the game that stopped without closing: `roses` written, then gone, its journal left.
void stoppedWithoutClosing(const fs::path& file, int roses) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        KeyValueStore store;
        store.open(file);
        store.setIntegerForKey("meigui", roses);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_GT(fs::file_size(fs::path(file.string() + "-wal")), 0u);
}

// A -wal left from another database used to be replayed into the save (roses 6 became 424243).
// The save's own journal, left by a game that stopped without closing, is still replayed.
TEST(KeyValueStoreReach, OnlyTheSavesOwnJournalIsReplayed) {
    for (const bool foreign : {true, false}) {
        SCOPED_TRACE(foreign ? "another save's journal" : "its own journal");
        coretest::ScratchDir folder;
        const fs::path save = folder.file("store.sqlite3");
        {
            KeyValueStore store;
            ASSERT_TRUE(store.open(save));
            ASSERT_TRUE(store.setIntegerForKey("meigui", 6));
        }
        if (foreign) {
            const fs::path other = folder.file("other.sqlite3");
            stoppedWithoutClosing(other, 424243);
            fs::copy_file(other.string() + "-wal", save.string() + "-wal");
        } else {
            stoppedWithoutClosing(save, 7);
        }
        fs::remove(save.string() + "-shm");

        vmq::testing::LogCapture log;
        KeyValueStore store;
        ASSERT_TRUE(store.open(save));
        EXPECT_EQ(store.getIntegerForKey("meigui", 0), foreign ? 6 : 7);
        EXPECT_EQ(log.count("is not this save's journal"), foreign ? 1 : 0) << log.all();
        int kept = 0;
        for (const auto& entry : fs::directory_iterator(folder.dir())) {
            kept += entry.path().filename().string().find("-wal.foreign-") != std::string::npos;
        }
        EXPECT_EQ(kept, foreign ? 1 : 0) << "the foreign journal is kept, not deleted";
    }
}

}  // namespace
