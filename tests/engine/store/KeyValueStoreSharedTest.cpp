// Two copies of the game running at once on one save: both write all the time, no write is
// lost (one that meets the other copy's lock waits in memory and is written later or at close),
// and the file stays sound.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/store/KeyValueStore.h"
#include "tests/engine/ScratchDir.h"

namespace {

using vmq::KeyValueStore;

constexpr int kWrites = 150;

// In a child: writes its own keys and the shared "last" key, then closes as the game does at
// exit; exits with the number of values still unwritten (0 when every one was committed).
[[noreturn]] void writeAsCopy(const std::filesystem::path& file, int copy) {
    KeyValueStore store;
    if (!store.open(file)) _exit(100);
    for (int i = 0; i < kWrites; ++i) {
        (void)store.setIntegerForKey("copy" + std::to_string(copy) + "-" + std::to_string(i), i);
        (void)store.setIntegerForKey("last", copy);
    }
    for (int tries = 0; tries < 40 && !store.retryPendingWrites(); ++tries) {
        usleep(KeyValueStore::kRetryIntervalMs * 1000);
    }
    const auto unwritten = static_cast<int>(store.pendingWrites());
    store.close();
    _exit(unwritten > 99 ? 99 : unwritten);
}

TEST(KeyValueStoreShared, TwoRunningCopiesBothKeepEveryWrite) {
    coretest::ScratchDir folder;
    const auto file = folder.file("store.sqlite3");
    {
        KeyValueStore store;
        ASSERT_TRUE(store.open(file));  // both copies find an existing store, as after a launch
    }
    pid_t copies[2];
    for (int copy = 0; copy < 2; ++copy) {
        copies[copy] = fork();
        ASSERT_GE(copies[copy], 0);
        if (copies[copy] == 0) writeAsCopy(file, copy);
    }
    for (pid_t pid : copies) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "values never written";
    }
    KeyValueStore store;
    ASSERT_TRUE(store.open(file));
    EXPECT_TRUE(store.movedAsidePath().empty());
    for (int copy = 0; copy < 2; ++copy) {
        for (int i = 0; i < kWrites; ++i) {
            const std::string key = "copy" + std::to_string(copy) + "-" + std::to_string(i);
            ASSERT_EQ(store.getIntegerForKey(key, -1), i) << key;
        }
    }
    const int last = store.getIntegerForKey("last", -1);
    EXPECT_TRUE(last == 0 || last == 1);
}

}  // namespace
