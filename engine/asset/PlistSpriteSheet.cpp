/*
 * Turns a property list describing a sprite sheet into frame definitions. parsePlistSpriteSheet
 * has PlistParser build the value tree, reads the format number and texture name from the
 * metadata, then runs one FrameReader per entry of "frames". The format must be known before the
 * frames are read, because it decides which keys a frame uses. The first fault ends the parse with
 * an error and no sheet, so a caller never receives part of one.
 */
#include "engine/asset/PlistSpriteSheet.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <fmt/format.h>

#include "engine/asset/PlistParser.h"

namespace vmq {

// Pulls the numbers out of strings such as "{{2,4},{30,50}}", which gives 2, 4, 30, 50 when four
// are expected. Braces, commas and blanks are all treated as separators, so their nesting is not
// checked; only the count of numbers is. Any other character, or a count other than `expected`,
// yields nothing.
std::optional<std::vector<float>> parsePlistNumbers(std::string_view text, size_t expected) {
    std::vector<float> out;
    size_t i = 0;
    while (i < text.size()) {
        const char ch = text[i];
        if (ch == '{' || ch == '}' || ch == ',' || ch == ' ' || ch == '\t' || ch == '\n' ||
            ch == '\r') {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < text.size() &&
               (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == '-' ||
                text[j] == '+' || text[j] == '.' || text[j] == 'e' || text[j] == 'E'))
            ++j;
        // j == i means a character that cannot belong to a number; without this exit the loop
        // would never advance. The length cap bounds the copy made for strtod.
        if (j == i || j - i > 32) return std::nullopt;
        const std::string num(text.substr(i, j - i));
        char* end = nullptr;
        const double v = std::strtod(num.c_str(), &end);
        // The scan accepts any mix of number characters, so strtod must consume the whole token:
        // "1-2" stops at the '-' and is refused. The magnitude limit is tested before narrowing to
        // float.
        if (!end || *end != '\0' || !std::isfinite(v) || std::fabs(v) > 1e7) return std::nullopt;
        out.push_back(static_cast<float>(v));
        // Stops at the first surplus number, so a long string cannot grow the vector past expected
        // + 1.
        if (out.size() > expected) return std::nullopt;
        i = j;
    }
    if (out.size() != expected) return std::nullopt;
    return out;
}

namespace {

// Reads one frame's dictionary into a PlistFrameDef. It holds references to the file name, frame
// name and dictionary, so it must not outlive them. A failed read leaves its reason in `error`.
struct FrameReader {
    const std::string& file;
    const std::string& name;
    const PlistValue& dict;
    std::string error;

    // Returns false so that a check can record its message and leave in one statement.
    bool fail(const std::string& what) {
        error = fmt::format("{}: frame '{}': {}", file, name, what);
        return false;
    }

    // An absent optional key succeeds and leaves `out` untouched, which read() later recognises by
    // the empty vector. A key that is present but malformed fails even when optional.
    bool numbers(const char* key, size_t n, std::vector<float>& out, bool required = true) {
        const PlistValue* v = dict.find(key);
        if (!v) {
            if (!required) return true;
            return fail(fmt::format("missing key '{}'", key));
        }
        if (v->type != PlistValue::Type::String)
            return fail(fmt::format("'{}' should be a string like {{x,y}}", key));
        auto parsed = parsePlistNumbers(v->text, n);
        if (!parsed)
            return fail(fmt::format("'{}' should hold {} numbers, found '{}'", key, n, v->text));
        out = *parsed;
        return true;
    }

    bool number(const char* key, float& out) {
        const PlistValue* v = dict.find(key);
        if (!v) return fail(fmt::format("missing key '{}'", key));
        // NaN is passed as the fallback because no real number can be confused with it; the finite
        // check then catches it.
        const double d = v->asNumber(std::numeric_limits<double>::quiet_NaN());
        if (!std::isfinite(d)) return fail(fmt::format("'{}' should be a number", key));
        out = static_cast<float>(d);
        return true;
    }

    // Format 0 keeps each number under its own key, while 1 to 3 pack them into strings. Format 3
    // has its own key names and aliases, and rotation is read only for 2 and 3.
    bool read(int format, PlistFrameDef& f) {
        f.name = name;
        if (format == 0) {
            float x, y, w, h, ox = 0, oy = 0, ow = 0, oh = 0;
            if (!number("x", x) || !number("y", y) || !number("width", w) || !number("height", h))
                return false;
            // The results of these optional reads are ignored on purpose: a bad value sets
            // `error`, which is tested once after all four.
            if (dict.find("offsetX")) number("offsetX", ox);
            if (dict.find("offsetY")) number("offsetY", oy);
            if (dict.find("originalWidth")) number("originalWidth", ow);
            if (dict.find("originalHeight")) number("originalHeight", oh);
            if (!error.empty()) return false;
            f.rect = {x, y, w, h};
            f.offset = {ox, oy};
            // An original size that is absent, zero or negative falls back to the frame's own:
            // width 40 with no originalWidth gives 40.
            f.originalSize = {ow > 0 ? ow : w, oh > 0 ? oh : h};
            return true;
        }
        std::vector<float> rect, offset, size;
        if (format == 3) {
            std::vector<float> spriteSize;
            if (!numbers("textureRect", 4, rect) || !numbers("spriteOffset", 2, offset) ||
                !numbers("spriteSourceSize", 2, size))
                return false;
            if (const PlistValue* r = dict.find("textureRotated")) f.rotated = r->asBool();
            // An alias entry that is not a string is skipped without failing the frame.
            if (const PlistValue* a = dict.find("aliases"); a && a->type == PlistValue::Type::Array)
                for (const auto& alias : a->array)
                    if (alias.type == PlistValue::Type::String) f.aliases.push_back(alias.text);
        } else {
            if (!numbers("frame", 4, rect) || !numbers("offset", 2, offset)) return false;
            if (!numbers("sourceSize", 2, size, false)) return false;
            if (format == 2)
                if (const PlistValue* r = dict.find("rotated")) f.rotated = r->asBool();
        }
        f.rect = {rect[0], rect[1], rect[2], rect[3]};
        f.offset = {offset[0], offset[1]};
        // Without a sourceSize the picture counts as untrimmed, so its original size is that of
        // its rectangle.
        f.originalSize = size.empty() ? Size{rect[2], rect[3]} : Size{size[0], size[1]};
        return true;
    }
};

}  // namespace

// A `textureSize` with a zero or negative side turns off the check that frames lie inside the
// texture; the other checks still run.
PlistSpriteSheetResult parsePlistSpriteSheet(std::string_view xml, const std::string& file,
                                             Size textureSize) {
    PlistSpriteSheetResult result;
    PlistParseResult parsed = PlistParser::parse(xml, file);
    if (!parsed.value) {
        result.error = parsed.error;
        return result;
    }
    const PlistValue& root = *parsed.value;
    if (!root.isDict()) {
        result.error = fmt::format("{}: the top value is not a dictionary", file);
        return result;
    }
    const PlistValue* frames = root.find("frames");
    if (!frames || !frames->isDict()) {
        result.error = fmt::format("{}: no 'frames' dictionary", file);
        return result;
    }
    PlistSpriteSheet sheet;
    if (const PlistValue* meta = root.find("metadata"); meta && meta->isDict()) {
        if (const PlistValue* f = meta->find("format")) {
            const double fmtNo = f->asNumber(-1);
            // Compared as a double before the cast, so 2.5 is refused instead of being truncated
            // to 2.
            if (fmtNo != 0 && fmtNo != 1 && fmtNo != 2 && fmtNo != 3) {
                result.error = fmt::format(
                    "{}: unsupported sheet format '{}' (0 to 3 are read)", file,
                    f->type == PlistValue::Type::String ? f->text : fmt::format("{}", fmtNo));
                return result;
            }
            sheet.format = static_cast<int>(fmtNo);
        }
        // The first non-empty string wins, in this order; the nested "target" dictionary is
        // consulted only when both keys give nothing. Finding no name at all is not an error here.
        for (const char* key : {"textureFileName", "realTextureFileName"}) {
            const PlistValue* t = meta->find(key);
            if (t && t->type == PlistValue::Type::String && !t->text.empty()) {
                sheet.textureFile = t->text;
                break;
            }
        }
        if (sheet.textureFile.empty())
            if (const PlistValue* target = meta->find("target"); target && target->isDict())
                if (const PlistValue* t = target->find("textureFileName");
                    t && t->type == PlistValue::Type::String)
                    sheet.textureFile = t->text;
    }
    // keys and values run in parallel, so index i names and describes the same frame, and frames
    // keep the order of the dictionary's keys.
    for (size_t i = 0; i < frames->keys.size(); ++i) {
        const std::string& name = frames->keys[i];
        const PlistValue& def = frames->values[i];
        if (!def.isDict()) {
            result.error = fmt::format("{}: frame '{}' is not a dictionary", file, name);
            return result;
        }
        FrameReader reader{file, name, def, {}};
        PlistFrameDef f;
        if (!reader.read(sheet.format, f)) {
            result.error = reader.error;
            return result;
        }
        // Refusing negative origins here covers the left and top edges, so the texture check below
        // needs to test only the right and bottom ones.
        if (f.rect.size.width < 0 || f.rect.size.height < 0 || f.rect.origin.x < 0 ||
            f.rect.origin.y < 0 || f.originalSize.width < 0 || f.originalSize.height < 0) {
            result.error =
                fmt::format("{}: frame '{}' has a negative position or size", file, name);
            return result;
        }
        if (textureSize.width > 0 && textureSize.height > 0) {
            // The rectangle holds the upright size, so a rotated frame covers its height across
            // and its width down. At origin 10,20 with size 30x50, a rotated frame spans x 10 to
            // 60 and y 20 to 50. The half pixel added to the limits below tolerates fractional
            // values.
            const float w = f.rotated ? f.rect.size.height : f.rect.size.width;
            const float h = f.rotated ? f.rect.size.width : f.rect.size.height;
            if (f.rect.origin.x + w > textureSize.width + 0.5f ||
                f.rect.origin.y + h > textureSize.height + 0.5f) {
                result.error = fmt::format("{}: frame '{}' reaches outside the {}x{} texture", file,
                                           name, textureSize.width, textureSize.height);
                return result;
            }
        }
        sheet.frames.push_back(std::move(f));
    }
    // Set only once all frames have passed, so a filled `sheet` means the whole description was
    // accepted.
    result.sheet = std::move(sheet);
    return result;
}

}  // namespace vmq
