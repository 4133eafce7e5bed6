#pragma once
// Reads back a command text the bridge sent (for hosts written in C++). The texts are not all
// valid JSON — "{ "func": "getOnlneData", "param": {"key": open_share} }" has a bare word, and
// the host on the phone reads them with the same leniency — so fields are picked out by name.

#include <string>

struct HostCommand {
    std::string group;  ///< "" for questions
    std::string func;
    std::string param;  ///< the text between the param object's braces, trimmed
};

/// Picks out "group", "func" and the param object's body. Missing parts stay empty.
[[nodiscard]] HostCommand parseHostCommand(const std::string& text);

/// The value of `"name": value` inside a param body: a quoted string without its quotes (JSON
/// escapes decoded), or a bare word / number as written. "" when `name` is absent.
[[nodiscard]] std::string hostParamValue(const std::string& paramBody, const std::string& name);
