/*
 * Feeds argument lists to the parser that addAppOptions sets up and checks the options read or the
 * refusal. Each case goes through parse(), which makes a new CLI::App and a new AppOptions, so no
 * value carries over from one case to the next.
 */
#include "app/AppOptions.h"

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <limits>

namespace {

struct Parsed {
    AppOptions options;
    bool ok = false;
};

Parsed parse(std::vector<std::string> args) {
    Parsed p;
    CLI::App app;
    addAppOptions(app, p.options);
    // CLI11 takes a vector of arguments last one first, so the list is turned round; otherwise
    // "--level 12" would be read as "12 --level".
    std::reverse(args.begin(), args.end());
    try {
        app.parse(args);
        p.ok = true;
    } catch (const CLI::ParseError&) {
        p.ok = false;
    }
    return p;
}

TEST(AppOptions, DefaultsOpenTheFirstScreenInAWindow) {
    const Parsed p = parse({});
    ASSERT_TRUE(p.ok);
    EXPECT_FALSE(p.options.level);
    EXPECT_FALSE(p.options.headless);
    EXPECT_FALSE(p.options.seed);
}

TEST(AppOptions, HeadlessLevelRun) {
    const Parsed p = parse({"--headless", "--level", "12", "--extreme", "--run-for", "2.5",
                            "--seed", "7", "--data-dir", "/tmp/x", "--screenshot", "a.png"});
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.options.level, 12);
    EXPECT_TRUE(p.options.extreme);
    EXPECT_TRUE(p.options.headless);
    EXPECT_DOUBLE_EQ(*p.options.runFor, 2.5);
    EXPECT_EQ(p.options.seed, 7);
    EXPECT_EQ(p.options.dataDir->string(), "/tmp/x");
    EXPECT_EQ(p.options.screenshot->string(), "a.png");
}

TEST(AppOptions, RejectsWhatCannotBePlayed) {
    EXPECT_FALSE(parse({"--level", "0"}).ok);
    // Levels run from 1 to 48, so 0 and 49 are the nearest values outside.
    EXPECT_FALSE(parse({"--level", "49"}).ok);
    EXPECT_FALSE(parse({"--run-for", "-1"}).ok);
    EXPECT_FALSE(parse({"--script", "/nonexistent/script.txt"}).ok);
    EXPECT_FALSE(parse({"--res-root", "/nonexistent/dir"}).ok);
}

// Values that would never end a run, or wrap, are refused before anything starts.
TEST(AppOptions, RefusesEndlessRunsAndOverflowingSeeds) {
    // 86401 is one second more than a day, and 9223372036854775808 is one more than a 64-bit long
    // can hold.
    const std::vector<std::vector<std::string>> refused = {
        {"--run-for", "nan"},
        {"--run-for", "inf"},
        {"--run-for", "-inf"},
        {"--run-for", "1e308"},
        {"--run-for", "0"},
        {"--run-for", "86401"},
        {"--run-for", "5s"},
        {"--seed", "99999999999999999999999"},
        {"--seed", "9223372036854775808"},
        {"--seed", "1.5"},
        {"--seed", ""},
    };
    for (const auto& args : refused) {
        EXPECT_FALSE(parse(args).ok) << args[0] << " " << args[1];
    }
    // Both limits are themselves allowed: a full day, and the lowest 64-bit long.
    const Parsed edge = parse({"--run-for", "86400", "--seed", "-9223372036854775808"});
    ASSERT_TRUE(edge.ok);
    EXPECT_DOUBLE_EQ(*edge.options.runFor, 86400);
    EXPECT_EQ(*edge.options.seed, std::numeric_limits<long>::min());
}

}  // namespace
