// Two copies of the game running at once on one save: both write all the time, neither write is
// refused or lost, and the file stays sound.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/store/KeyValueStore.h"
#include "tests/engine/services/StoreFolder.h"

namespace {

using vmq::KeyValueStore;

constexpr int kWrites = 150;

// In a child: writes its own keys and the shared "last" key; exits with the number of refused
// writes (0 when every write was committed).
[[noreturn]] void writeAsCopy(const std::filesystem::path& file, int copy) {
    KeyValueStore store;
    if (!store.open(file)) _exit(100);
    int refused = 0;
    for (int i = 0; i < kWrites; ++i) {
        refused +=
            !store.setIntegerForKey("copy" + std::to_string(copy) + "-" + std::to_string(i), i);
        refused += !store.setIntegerForKey("last", copy);
    }
    _exit(refused > 99 ? 99 : refused);
}

TEST(KeyValueStoreShared, TwoRunningCopiesBothKeepEveryWrite) {
    vmqtest::StoreFolder folder;
    const auto file = folder.file();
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
        EXPECT_EQ(WEXITSTATUS(status), 0) << "refused writes";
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
