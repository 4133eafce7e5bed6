/*
 * Parses an XML property list into a tree of PlistValue. parse() lets tinyxml2 build the whole
 * document, checks that the root is a plist element and gives its first child to Reader, which
 * descends recursively and fills each value in place. A failure records a message with the file
 * and line, and false then travels up through each level, so the caller gets the error and not a
 * partial tree.
 */
#include "engine/asset/PlistParser.h"

#include <tinyxml2.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fmt/format.h>

namespace vmq {
namespace {

struct Reader {
    // A reference, so a Reader must not outlive the string given to parse().
    const std::string& file;
    std::string error;

    // Returns false in every case so that callers can write "return fail(...)". An earlier message
    // is never overwritten.
    bool fail(const tinyxml2::XMLElement* e, const std::string& what) {
        if (error.empty())
            error = fmt::format("{}: line {}: {}", file, e ? e->GetLineNum() : 0, what);
        return false;
    }

    bool read(const tinyxml2::XMLElement* e, PlistValue& out, int depth) {
        // Bounds the recursion. The top value is depth 0, and one at exactly kMaxDepth is still
        // read.
        if (depth > PlistParser::kMaxDepth) return fail(e, "nesting too deep");
        const char* name = e->Name();
        const char* text = e->GetText();
        // GetText returns null for an element without text, so an empty string element is read as
        // "".
        const std::string body = text ? text : "";
        if (std::strcmp(name, "string") == 0) {
            out.type = PlistValue::Type::String;
            out.text = body;
        } else if (std::strcmp(name, "integer") == 0 || std::strcmp(name, "real") == 0) {
            out.type = name[0] == 'i' ? PlistValue::Type::Integer : PlistValue::Type::Real;
            char* end = nullptr;
            errno = 0;
            out.number = std::strtod(body.c_str(), &end);
            // strtod stops at the first character it cannot use, and the end of the text, a space
            // or a newline is accepted there: "12" followed by a newline gives 12, while "12px" is
            // refused.
            if (body.empty() || (end && *end != '\0' && *end != ' ' && *end != '\n'))
                return fail(e, fmt::format("<{}> expected a number, found '{}'", name, body));
        } else if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
            out.type = PlistValue::Type::Boolean;
            out.number = name[0] == 't' ? 1 : 0;
        } else if (std::strcmp(name, "date") == 0) {
            out.type = PlistValue::Type::Date;
            out.text = body;
        } else if (std::strcmp(name, "data") == 0) {
            out.type = PlistValue::Type::Data;
            out.text = body;
        } else if (std::strcmp(name, "array") == 0) {
            out.type = PlistValue::Type::Array;
            for (auto* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
                out.array.emplace_back();
                // The nested call grows only the new element's own containers, not this array, so
                // the reference from back() stays valid.
                if (!read(c, out.array.back(), depth + 1)) return false;
            }
        } else if (std::strcmp(name, "dict") == 0) {
            out.type = PlistValue::Type::Dict;
            // Children come in pairs: k stands on a key and v on the element after it. Moving k to
            // v at the end makes the loop's own step land on the next key.
            for (auto* k = e->FirstChildElement(); k; k = k->NextSiblingElement()) {
                if (std::strcmp(k->Name(), "key") != 0)
                    return fail(k, fmt::format("<dict> expected <key>, found <{}>", k->Name()));
                auto* v = k->NextSiblingElement();
                const char* key = k->GetText();
                if (!v) return fail(k, fmt::format("key '{}' has no value", key ? key : ""));
                // keys and values grow together, so equal indexes belong together. A repeated key
                // is kept as another entry and does not replace the first.
                out.keys.emplace_back(key ? key : "");
                out.values.emplace_back();
                if (!read(v, out.values.back(), depth + 1)) return false;
                k = v;
            }
        } else {
            return fail(e, fmt::format("unknown element <{}>", name));
        }
        return true;
    }
};

}  // namespace

PlistParseResult PlistParser::parse(std::string_view xml, const std::string& file) {
    PlistParseResult result;
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        result.error = fmt::format("{}: not well-formed XML (line {}): {}", file,
                                   doc.ErrorLineNum(), doc.ErrorStr() ? doc.ErrorStr() : "");
        return result;
    }
    const tinyxml2::XMLElement* root = doc.RootElement();
    if (!root || std::strcmp(root->Name(), "plist") != 0) {
        result.error = fmt::format("{}: the root element is not <plist>", file);
        return result;
    }
    // Only the first element under the root is read; later siblings are ignored.
    const tinyxml2::XMLElement* top = root->FirstChildElement();
    if (!top) {
        result.error = fmt::format("{}: <plist> is empty", file);
        return result;
    }
    Reader r{file, {}};
    PlistValue v;
    if (!r.read(top, v, 0)) {
        result.error = r.error;
        return result;
    }
    // Assigned only once the whole tree has been read.
    result.value = std::move(v);
    return result;
}

}  // namespace vmq
