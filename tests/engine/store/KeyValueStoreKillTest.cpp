// A game killed at any moment (the phone's task killer, a crash, SIGKILL) must leave a save that
// opens and holds, for every key, either the value before the interrupted write or after it.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "engine/store/KeyValueStore.h"
#include "tests/engine/ScratchDir.h"

namespace {

using vmq::KeyValueStore;

constexpr int kKeys = 24;

// Formatted, not concatenated: GCC 12 warns falsely (-Wrestrict) on `"n" + std::to_string(i)`.
std::string numbered(const char* prefix, int i) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%d", prefix, i);
    return text;
}
std::string intKey(int i) {
    return numbered("n", i);
}
std::string textKey(int i) {
    return numbered("s", i);
}
std::string textFor(int generation) {
    return std::string(48, static_cast<char>('a' + generation % 26));
}

// In the child: rewrite every key with generation `next`, in a loop, until killed.
[[noreturn]] void writeBurst(const std::filesystem::path& file, int next, int readyFd) {
    KeyValueStore store;
    if (!store.open(file)) _exit(2);
    const char ready = 'r';
    if (write(readyFd, &ready, 1) != 1) _exit(3);
    // Every other round writes each key's three values as one batch that is synced later (as
    // the heart clock's tick is): a kill must find those whole or absent as well.
    for (;;) {
        for (int i = 0; i < kKeys; ++i) {
            std::optional<KeyValueStore::Batch> batch;
            if (next % 2 == 1) batch.emplace(store, KeyValueStore::Sync::Later);
            store.setIntegerForKey(intKey(i), next);
            store.setStringForKey(textKey(i), textFor(next));
            store.setBoolForKey(numbered("odd", i), next % 2 == 1);
        }
        ++next;  // later rounds move on, so any value from `generation` up is "new"
    }
}

TEST(KeyValueStoreKill, AKillMidBurstLeavesEveryKeyOldOrNew) {
    coretest::ScratchDir folder;
    const auto file = folder.file("store.sqlite3");
    {
        KeyValueStore store;
        ASSERT_TRUE(store.open(file));
        for (int i = 0; i < kKeys; ++i) {
            store.setIntegerForKey(intKey(i), 0);
            store.setStringForKey(textKey(i), textFor(0));
            store.setBoolForKey(numbered("odd", i), false);
        }
    }
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayUs(0, 6000);
    int generation = 0;   // every key holds at least this generation when the round starts
    int cutMidRound = 0;  // rounds where the kill left old and new values side by side
    constexpr int kRounds = 40;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(numbered("round ", round));
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            writeBurst(file, generation + 1, pipeFds[1]);
        }
        close(pipeFds[1]);
        char ready = 0;
        ASSERT_EQ(read(pipeFds[0], &ready, 1), 1) << "the writer did not start";
        close(pipeFds[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        KeyValueStore store;
        ASSERT_TRUE(store.open(file));
        ASSERT_TRUE(store.movedAsidePath().empty()) << "the save was judged broken";
        int lowest = -1;
        for (int i = 0; i < kKeys; ++i) {
            const int n = store.getIntegerForKey(intKey(i), -1);
            ASSERT_GE(n, generation) << intKey(i);
            const std::string s = store.getStringForKey(textKey(i), "");
            ASSERT_EQ(s.size(), 48u) << textKey(i) << " is torn: " << s;
            ASSERT_EQ(s.find_first_not_of(s[0]), std::string::npos) << textKey(i) << ": " << s;
            lowest = lowest < 0 ? n : std::min(lowest, n);
        }
        // Integer keys are written in order within a round, so they hold at most two
        // neighbouring generations: the round that was cut and the one before.
        int highest = lowest;
        for (int i = 0; i < kKeys; ++i) {
            const int n = store.getIntegerForKey(intKey(i), -1);
            ASSERT_LE(n - lowest, 1) << intKey(i);
            highest = std::max(highest, n);
        }
        cutMidRound += highest != lowest;
        generation = lowest;
    }
    // Otherwise the test only ever saw whole rounds and proved little.
    EXPECT_GT(cutMidRound, 0);
}

}  // namespace
