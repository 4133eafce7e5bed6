#pragma once
// Typed reads from a parsed JSON document for our own data formats (.csb layouts, .ExportJson
// armatures). Every read names the JSON path it looks at; the first fault throws a JsonFault
// that the format's parser turns into one log line ("file: /root/children/2/size: expected
// [w, h] of two numbers") and an empty result. Nothing escapes the parsers.

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/base/Math.h"

namespace vmq {

/// A fault in a data file: where (a JSON pointer-like path) and what was expected.
struct JsonFault : std::runtime_error {
    JsonFault(std::string path_, const std::string& what)
        : std::runtime_error(what), path(std::move(path_)) {}
    std::string path;
};

class JsonReader {
  public:
    using Json = nlohmann::json;

    /// Parses `text`; throws JsonFault (path "/", with the byte offset) when it is not JSON.
    [[nodiscard]] static Json parseDocument(std::string_view text);

    /// The member `key` of `obj` or nullptr when absent (obj must be an object).
    [[nodiscard]] static const Json* member(const Json& obj, std::string_view key);

    /// Path of a member: path("/root", "size") == "/root/size".
    [[nodiscard]] static std::string path(std::string_view parent, std::string_view key);
    [[nodiscard]] static std::string path(std::string_view parent, size_t index);

    static const Json& requireObject(const Json& v, std::string_view where);
    /// Checks the document's header: an object whose "format" is `format` and "version" is
    /// `version` (our own file formats all start this way).
    static void requireFormat(const Json& doc, std::string_view format, int version);
    [[nodiscard]] static const Json& requireMember(const Json& obj, std::string_view key,
                                                   std::string_view where);

    /// Optional members with defaults; a present member of the wrong type is a fault.
    [[nodiscard]] static std::string string(const Json& obj, std::string_view key,
                                            std::string_view where, std::string def = {});
    [[nodiscard]] static float number(const Json& obj, std::string_view key, std::string_view where,
                                      float def);
    /// An integer in [lo, hi].
    [[nodiscard]] static int integer(const Json& obj, std::string_view key, std::string_view where,
                                     int def, int lo, int hi);
    [[nodiscard]] static bool boolean(const Json& obj, std::string_view key, std::string_view where,
                                      bool def);
    /// `[x, y]` of two finite numbers.
    [[nodiscard]] static Vec2 pair(const Json& obj, std::string_view key, std::string_view where,
                                   Vec2 def);
    /// A number s (meaning [s, s]) or `[sx, sy]`.
    [[nodiscard]] static Vec2 scale(const Json& obj, std::string_view key, std::string_view where,
                                    Vec2 def);
    /// `[r, g, b]` of integers 0..255.
    [[nodiscard]] static Color3B color(const Json& obj, std::string_view key,
                                       std::string_view where, Color3B def);
    /// The array member `key` ([] when absent).
    [[nodiscard]] static const Json& array(const Json& obj, std::string_view key,
                                           std::string_view where);
};

}  // namespace vmq
