/*
 * Picks named fields out of command texts by searching, not by parsing the whole, because some
 * texts are not valid JSON. afterKey finds where a field's value starts, and valueAt reads it as a
 * quoted string or a bare word. parseHostCommand cuts out the param body by its braces, and
 * hostParamValue runs the same search inside that body.
 */
#include "platform/HostCommand.h"

#include <nlohmann/json.hpp>

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string trim(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isSpace(text[begin])) ++begin;
    while (end > begin && isSpace(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// Position just past `"name"` and the ':' after it, or npos.
std::size_t afterKey(const std::string& text, const std::string& name, std::size_t from = 0) {
    // The quotes make the match whole: looking for "id" does not stop at "idle".
    const std::string quoted = "\"" + name + "\"";
    for (std::size_t at = text.find(quoted, from); at != std::string::npos;
         at = text.find(quoted, at + 1)) {
        std::size_t i = at + quoted.size();
        while (i < text.size() && isSpace(text[i])) ++i;
        // A hit with no colon after it is a value, not a key. In {"func":"group","group":"ad"} the
        // first "group" is followed by a comma, so the search moves on to the second.
        if (i < text.size() && text[i] == ':') return i + 1;
    }
    return std::string::npos;
}

// A JSON string starting at `at` (which holds '"'); decoded, or the raw run when it is not one.
std::string readString(const std::string& text, std::size_t at, std::size_t* end) {
    std::size_t i = at + 1;
    while (i < text.size() && text[i] != '"') i += text[i] == '\\' ? 2U : 1U;
    // A backslash skips two characters, so a text ending in one can push i past the end; min
    // brings it back.
    const std::size_t close = std::min(i, text.size());
    if (end) *end = close + 1;
    const std::string literal = text.substr(at, close + 1 - at);
    // With exceptions off, a malformed literal, such as one with no closing quote, gives a
    // discarded value, and the raw characters are returned below.
    const nlohmann::json decoded = nlohmann::json::parse(literal, nullptr, false);
    if (decoded.is_string()) return decoded.get<std::string>();
    return text.substr(at + 1, close - at - 1);
}

std::string valueAt(const std::string& text, std::size_t i) {
    while (i < text.size() && isSpace(text[i])) ++i;
    if (i >= text.size()) return {};
    if (text[i] == '"') return readString(text, i, nullptr);
    // A bare value runs to the next comma, closing brace or the end of the text, so {"key":
    // open_share} yields open_share.
    std::size_t end = i;
    while (end < text.size() && text[end] != ',' && text[end] != '}') ++end;
    return trim(text.substr(i, end - i));
}

}  // namespace

HostCommand parseHostCommand(const std::string& text) {
    HostCommand command;
    if (std::size_t at = afterKey(text, "group"); at != std::string::npos) {
        command.group = valueAt(text, at);
    }
    if (std::size_t at = afterKey(text, "func"); at != std::string::npos) {
        command.func = valueAt(text, at);
    }
    if (std::size_t at = afterKey(text, "param"); at != std::string::npos) {
        const std::size_t open = text.find('{', at);
        // The text closes with the outer object's brace; the param object's is the one before.
        const std::size_t outer = text.rfind('}');
        // outer - 1 would wrap to npos when outer is 0, and rfind would then search the whole text
        // again. Taking the second brace from the end keeps objects nested inside param whole, but
        // needs param to be the last field.
        const std::size_t close = outer == std::string::npos || outer == 0
                                      ? std::string::npos
                                      : text.rfind('}', outer - 1);
        if (open != std::string::npos && close != std::string::npos && close > open) {
            command.param = trim(text.substr(open + 1, close - open - 1));
        }
    }
    return command;
}

std::string hostParamValue(const std::string& paramBody, const std::string& name) {
    const std::size_t at = afterKey(paramBody, name);
    return at == std::string::npos ? std::string() : valueAt(paramBody, at);
}
