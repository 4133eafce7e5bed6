#include "platform/JsonDepth.h"

#include <gtest/gtest.h>

#include <string>

TEST(JsonDepth, CountsNestingOutsideStrings) {
    const struct {
        std::string text;
        int depth;
    } cases[] = {
        {R"("just a string")", 0},
        {R"({"open_share": "true", "over_ad": 5})", 1},
        {R"({"a": [1, {"b": [2]}]})", 4},
        {R"({"a": "[[[[{{{{"})", 1},    // brackets in a string do not count
        {R"({"a": "\"[[["})", 1},       // nor after an escaped quote
        {R"(]]]] {"a": 1})", 1},        // stray closers never go below zero
        {std::string(80000, '['), 33},  // counting stops past the limit
    };
    for (const auto& c : cases) EXPECT_EQ(jsonDepth(c.text, 32), c.depth) << c.text.substr(0, 40);
}
