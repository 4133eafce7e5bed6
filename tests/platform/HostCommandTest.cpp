/*
 * Checks the host's side of the bridge: parseHostCommand splits a command into group, func and
 * param, and hostParamValue then picks one value out of that param text. The commands only
 * resemble JSON, since {true} and a bare open_share are both legal here.
 */
#include "platform/HostCommand.h"

#include <gtest/gtest.h>

namespace {

struct CommandCase {
    const char* text;
    const char* group;
    const char* func;
    const char* param;
};

// The param comes back without its outer braces and otherwise untouched, escapes included. A brace
// inside a quoted message must not end it early, and empty or cut-off text gives three empty
// fields.
TEST(HostCommand, ReadsBackEveryFormTheBridgeSends) {
    const CommandCase cases[] = {
        {R"({ "group": "else", "func": "share", "param": {"id":"share"} })", "else", "share",
         R"("id":"share")"},
        {R"({ "group": "ad", "func": "showAD", "param": {"ADConfig":"gameOver"} })", "ad", "showAD",
         R"("ADConfig":"gameOver")"},
        {R"({ "func": "isReview", "param": {true} })", "", "isReview", "true"},
        {R"({ "func": "getOnlneData", "param": {"key": open_share} })", "", "getOnlneData",
         R"("key": open_share)"},
        {R"({ "func": "getChannel", "param": {} })", "", "getChannel", ""},
        {R"({"group":"else","func":"showToast","param":{"message":"a}\"b"}})", "else", "showToast",
         R"("message":"a}\"b")"},
        {"", "", "", ""},
        {"{ \"func\": ", "", "", ""},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.text);
        const HostCommand command = parseHostCommand(c.text);
        EXPECT_EQ(command.group, c.group);
        EXPECT_EQ(command.func, c.func);
        EXPECT_EQ(command.param, c.param);
    }
}

TEST(HostCommand, ParamValuesAreQuotedOrBare) {
    EXPECT_EQ(hostParamValue(R"("key": open_share)", "key"), "open_share");
    EXPECT_EQ(hostParamValue(R"("key":"announcement")", "key"), "announcement");
    // Here the escape is resolved: a}\"b in the param becomes a}"b.
    EXPECT_EQ(hostParamValue(R"("message":"a}\"b")", "message"), "a}\"b");
    EXPECT_EQ(hostParamValue(R"("id":"share")", "key"), "");
}

}  // namespace
