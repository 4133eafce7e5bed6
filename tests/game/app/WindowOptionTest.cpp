/*
 * Tests the --window value, first through parseWindowSize alone, then through a CLI11 app prepared
 * by addAppOptions. A good value ends up in options.window; a bad one makes the parse throw and
 * leaves it empty. The cases put the limits of a side at 64 and 16384.
 */
#include "app/WindowOption.h"

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include "app/AppOptions.h"

namespace {

TEST(WindowOption, ReadsWidthTimesHeight) {
    struct Case {
        const char* text;
        int w, h;
    };
    for (const Case& c : {Case{"1080x608", 1080, 608}, Case{"800x800", 800, 800},
                          Case{"64x64", 64, 64}, Case{"16384x16384", 16384, 16384}}) {
        std::string error;
        const auto got = parseWindowSize(c.text, error);
        ASSERT_TRUE(got) << c.text << ": " << error;
        EXPECT_EQ(got->width, c.w);
        EXPECT_EQ(got->height, c.h);
    }
}

TEST(WindowOption, BadValuesEndTheParseWithAnErrorNamingTheOption) {
    // Besides sizes out of range, this rejects signs, spaces, exponents, a capital X, trailing
    // text and a number too large for a 32-bit int.
    for (const char* bad :
         {"", "abc", "800", "800x", "x600", "0x0", "63x600", "800x16385", "-800x600", "+800x600",
          "800x600x2", "800 x 600", "800X600", "1e3x600", "0800x0600x", "99999999999x1"}) {
        // A new app and new options for each value, so nothing carries over from the one before.
        CLI::App app;
        AppOptions options;
        addAppOptions(app, options);
        std::string message;
        try {
            app.parse(std::vector<std::string>{bad, "--window"});  // CLI11 reads it reversed
        } catch (const CLI::ParseError& e) {
            // If nothing is thrown the message stays empty, and both searches below fail.
            message = e.what();
        }
        EXPECT_NE(message.find("--window"), std::string::npos) << "'" << bad << "': " << message;
        EXPECT_NE(message.find("WIDTHxHEIGHT"), std::string::npos) << message;
        EXPECT_FALSE(options.window) << bad;
    }
}

TEST(WindowOption, AGoodValueReachesTheOptions) {
    CLI::App app;
    AppOptions options;
    addAppOptions(app, options);
    app.parse(std::vector<std::string>{"1600x700", "--window"});
    ASSERT_TRUE(options.window);
    EXPECT_EQ(options.window->width, 1600);
    EXPECT_EQ(options.window->height, 700);
}

}  // namespace
