/*
 * Reads typed values out of parsed JSON and turns a wrong one into a JsonFault that carries its
 * path. The readers look a key up through member() and, when it is absent, return a default;
 * requireMember throws instead. The caller passes the path of the object it is reading as where,
 * and path() extends it by a key or an index, so the messages can point at the exact place. No
 * state is kept between calls.
 */
#include "engine/asset/JsonReader.h"

#include <fmt/format.h>
#include <cmath>

namespace vmq {

namespace {

const nlohmann::json& emptyArray() {
    // A static array lets array() hand out a reference that outlives the call.
    static const nlohmann::json a = nlohmann::json::array();
    return a;
}

// Being noreturn, it can end a function such as parseDocument without a return statement after it.
[[noreturn]] void fault(std::string_view where, const std::string& what) {
    throw JsonFault(std::string(where), what);
}

float finiteNumber(const nlohmann::json& v, std::string_view where, const char* expected) {
    if (!v.is_number()) fault(where, fmt::format("expected {}", expected));
    const double d = v.get<double>();
    // The limit also keeps the narrowing to float from overflowing: 1e9 itself passes, 2e9 does
    // not.
    if (!std::isfinite(d) || std::fabs(d) > 1e9) fault(where, fmt::format("expected {}", expected));
    return static_cast<float>(d);
}

}  // namespace

JsonReader::Json JsonReader::parseDocument(std::string_view text) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        fault("/", fmt::format("not valid JSON (at byte {})", e.byte));
    }
}

// The pointer refers into obj, so it is good only while that document lives and is not changed.
const JsonReader::Json* JsonReader::member(const Json& obj, std::string_view key) {
    const auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

std::string JsonReader::path(std::string_view parent, std::string_view key) {
    // A parent of "/" is dropped before joining, so "/" and "format" give "/format" and not
    // "//format".
    return fmt::format("{}/{}", parent == "/" ? "" : parent, key);
}

std::string JsonReader::path(std::string_view parent, size_t index) {
    return fmt::format("{}/{}", parent == "/" ? "" : parent, index);
}

const JsonReader::Json& JsonReader::requireObject(const Json& v, std::string_view where) {
    if (!v.is_object()) fault(where, "expected an object");
    return v;
}

void JsonReader::requireFormat(const Json& doc, std::string_view format, int version) {
    requireObject(doc, "/");
    const Json& f = requireMember(doc, "format", "/");
    if (!f.is_string() || f.get<std::string>() != format)
        fault("/format", fmt::format("expected \"{}\"", format));
    // A missing version reads as 0 and then fails the comparison below, unless 0 is the version
    // wanted.
    const int v = integer(doc, "version", "/", 0, 0, INT32_MAX);
    if (v != version)
        fault("/version", fmt::format("version {} is not supported (expected {})", v, version));
}

const JsonReader::Json& JsonReader::requireMember(const Json& obj, std::string_view key,
                                                  std::string_view where) {
    const Json* m = member(obj, key);
    if (!m) fault(path(where, key), "missing (required)");
    return *m;
}

std::string JsonReader::string(const Json& obj, std::string_view key, std::string_view where,
                               std::string def) {
    const Json* m = member(obj, key);
    if (!m) return def;
    if (!m->is_string()) fault(path(where, key), "expected a string");
    return m->get<std::string>();
}

float JsonReader::number(const Json& obj, std::string_view key, std::string_view where, float def) {
    const Json* m = member(obj, key);
    if (!m) return def;
    return finiteNumber(*m, path(where, key), "a number");
}

int JsonReader::integer(const Json& obj, std::string_view key, std::string_view where, int def,
                        int lo, int hi) {
    const Json* m = member(obj, key);
    // The default is returned as given, without a check against lo and hi.
    if (!m) return def;
    const std::string at = path(where, key);
    const std::string expected = fmt::format("an integer from {} to {}", lo, hi);
    // Judged by how the number is written: 5 passes, while 5.0 is a float and is refused.
    if (!m->is_number_integer()) fault(at, "expected " + expected);
    // An unsigned value is capped at 2^62 before the cast. Without the cap 2^64 - 1 would turn
    // into -1 and could pass a range that allows negatives; the capped value is still above any
    // int hi, so it is refused.
    const int64_t v =
        m->is_number_unsigned()
            ? static_cast<int64_t>(std::min<uint64_t>(m->get<uint64_t>(), uint64_t{1} << 62))
            : m->get<int64_t>();
    if (v < lo || v > hi) fault(at, fmt::format("expected {}, found {}", expected, v));
    return static_cast<int>(v);
}

bool JsonReader::boolean(const Json& obj, std::string_view key, std::string_view where, bool def) {
    const Json* m = member(obj, key);
    if (!m) return def;
    if (!m->is_boolean()) fault(path(where, key), "expected true or false");
    return m->get<bool>();
}

Vec2 JsonReader::pair(const Json& obj, std::string_view key, std::string_view where, Vec2 def) {
    const Json* m = member(obj, key);
    if (!m) return def;
    const std::string at = path(where, key);
    if (!m->is_array() || m->size() != 2) fault(at, "expected [a, b] of two numbers");
    // A bad element is reported under the path of the pair, without its index.
    return {finiteNumber((*m)[0], at, "[a, b] of two numbers"),
            finiteNumber((*m)[1], at, "[a, b] of two numbers")};
}

Vec2 JsonReader::scale(const Json& obj, std::string_view key, std::string_view where, Vec2 def) {
    const Json* m = member(obj, key);
    if (!m) return def;
    if (m->is_number()) {
        const float s = finiteNumber(*m, path(where, key), "a number or [sx, sy]");
        return {s, s};
    }
    // Anything but a number is left to pair(), which looks the key up again and words the fault
    // for an array.
    return pair(obj, key, where, def);
}

Color3B JsonReader::color(const Json& obj, std::string_view key, std::string_view where,
                          Color3B def) {
    const Json* m = member(obj, key);
    if (!m) return def;
    const std::string at = path(where, key);
    const char* expected = "expected [r, g, b] of integers 0 to 255";
    if (!m->is_array() || m->size() != 3) fault(at, expected);
    uint8_t c[3];
    for (size_t i = 0; i < 3; ++i) {
        const Json& v = (*m)[i];
        // An integer too large for int64_t comes out negative here, so it is refused as well.
        if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 255)
            fault(at, expected);
        c[i] = static_cast<uint8_t>(v.get<int64_t>());
    }
    return {c[0], c[1], c[2]};
}

const JsonReader::Json& JsonReader::array(const Json& obj, std::string_view key,
                                          std::string_view where) {
    const Json* m = member(obj, key);
    // Absent and empty look the same to the caller, which can loop without a null test.
    if (!m) return emptyArray();
    if (!m->is_array()) fault(path(where, key), "expected an array");
    return *m;
}

}  // namespace vmq
