#include "app/AppOptions.h"

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

namespace {

struct Parsed {
    AppOptions options;
    bool ok = false;
};

Parsed parse(std::vector<std::string> args) {
    Parsed p;
    CLI::App app;
    addAppOptions(app, p.options);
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
    EXPECT_FALSE(parse({"--level", "49"}).ok);
    EXPECT_FALSE(parse({"--run-for", "-1"}).ok);
    EXPECT_FALSE(parse({"--script", "/nonexistent/script.txt"}).ok);
    EXPECT_FALSE(parse({"--res-root", "/nonexistent/dir"}).ok);
}

}  // namespace
