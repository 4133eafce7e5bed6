/*
 * Reads a text .fnt file into glyph, kerning and page tables, and loads the page pictures those
 * glyphs are cut from. Loading looks in a shared cache by path, then reads the file, parses it
 * line by line and resolves each picture against the font's folder. A font enters the cache only
 * once all of its pictures have loaded. Parsing itself touches neither files nor the cache, and
 * its first fault ends it with an error text. The UTF-8 decoder yields the code points by which
 * glyphs and kerning pairs are looked up.
 */
#include "engine/asset/BMFont.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/asset/DataPath.h"
#include "engine/asset/FileUtils.h"
#include "engine/asset/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace vmq {
namespace {

std::unordered_map<std::string, RefPtr<BMFont>>& fontCache() {
    // Allocated once and never deleted, so no destructor releases fonts and their textures during
    // program exit.
    static auto* cache = new std::unordered_map<std::string, RefPtr<BMFont>>();
    return *cache;
}

uint64_t kerningKey(uint32_t a, uint32_t b) {
    // The order of the pair matters: `a` fills the high 32 bits, so (65, 86) and (86, 65) are
    // different keys.
    return (uint64_t(a) << 32) | b;
}

// One line of the format: a tag followed by key=value pairs, values optionally quoted.
struct Line {
    // These views point into the text being parsed, so a Line must not outlive it.
    std::string_view tag;
    std::vector<std::pair<std::string_view, std::string_view>> fields;

    [[nodiscard]] const std::string_view* find(std::string_view key) const {
        // When a key is repeated on a line, its first value wins.
        for (const auto& [k, v] : fields)
            if (k == key) return &v;
        return nullptr;
    }
};

// A blank line succeeds with an empty tag, which the parser passes over like an unknown one.
// Values are cut out without unescaping, so a quoted value may hold spaces but no quote.
bool splitLine(std::string_view s, Line& out, std::string& error) {
    size_t i = 0;
    auto skipSpace = [&] {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r')) ++i;
    };
    skipSpace();
    size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t' && s[i] != '\r') ++i;
    out.tag = s.substr(start, i - start);
    while (true) {
        skipSpace();
        if (i >= s.size()) break;
        start = i;
        while (i < s.size() && s[i] != '=' && s[i] != ' ' && s[i] != '\t') ++i;
        const std::string_view key = s.substr(start, i - start);
        // The '=' must touch its key: `x =5` stops at the space and is refused.
        if (i >= s.size() || s[i] != '=') {
            error = fmt::format("'{}' has no value", key);
            return false;
        }
        ++i;
        std::string_view value;
        if (i < s.size() && s[i] == '"') {
            const size_t close = s.find('"', i + 1);
            if (close == std::string_view::npos) {
                error = fmt::format("the value of '{}' has no closing quote", key);
                return false;
            }
            value = s.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            start = i;
            while (i < s.size() && s[i] != ' ' && s[i] != '\t' && s[i] != '\r') ++i;
            value = s.substr(start, i - start);
        }
        out.fields.emplace_back(key, value);
    }
    return true;
}

bool toInt(std::string_view v, long long& out) {
    // Twenty characters fit the longest 64-bit value, the sign included. The copy supplies the
    // terminator strtoll needs; the checks after it refuse overflow and trailing text such as
    // "12px".
    if (v.empty() || v.size() > 20) return false;
    const std::string s(v);
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(s.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0';
}

struct Parser {
    const std::string& file;
    int lineNo = 0;
    std::string error;

    bool fail(const std::string& what) {
        error = fmt::format("{}: line {}: {}", file, lineNo, what);
        return false;
    }

    // Reads `key` as an integer within [lo, hi]; absent keys keep `out` unless required.
    bool get(const Line& l, std::string_view key, int& out, long long lo, long long hi,
             bool required) {
        const std::string_view* v = l.find(key);
        if (!v) return required ? fail(fmt::format("'{}' lacks '{}'", l.tag, key)) : true;
        long long n = 0;
        if (!toInt(*v, n))
            return fail(fmt::format("'{}' should be a whole number, found '{}'", key, *v));
        // The check runs on the wide value, before narrowing; otherwise 4294967297 could pass as
        // 1.
        if (n < lo || n > hi)
            return fail(fmt::format("'{}' = {} is outside {}..{}", key, n, lo, hi));
        out = static_cast<int>(n);
        return true;
    }
};

// Bounds sizes, offsets and advances, so that adding a few of them stays far inside the range of
// int.
constexpr long long kCoord = 65535;

}  // namespace

// The lead byte gives the sequence length and its top bits, and each continuation byte adds six
// more: E6 BB A1 becomes U+6EE1. A malformed sequence yields one U+FFFD and skips a single byte,
// so decoding picks up again at the next valid lead byte.
std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        uint32_t cp = 0;
        int extra = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The continuation bytes must all be inside the text.
        bool ok = i + static_cast<size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // The smallest code point that needs each number of extra bytes. Longer spellings are
        // refused: C0 80 would decode to 0, which is below 0x80, and comes out as two U+FFFD.
        static constexpr uint32_t kShortest[4] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || cp < kShortest[extra]) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

BMFontParseResult BMFont::parse(std::string_view text, const std::string& file) {
    BMFontParseResult result;
    BMFontData font;
    Parser p{file, 0, {}};
    bool haveCommon = false;
    int pageCount = -1;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view raw = text.substr(pos, end - pos);
        // Steps past the newline. Text that ends in one gets a last empty line at pos == size,
        // which is harmless; the break below ends the loop there.
        pos = end + 1;
        ++p.lineNo;
        Line line;
        std::string err;
        if (!splitLine(raw, line, err)) {
            p.fail(err);
            result.error = p.error;
            return result;
        }
        bool ok = true;
        if (line.tag == "common") {
            ok = p.get(line, "lineHeight", font.lineHeight, 0, kCoord, true) &&
                 p.get(line, "base", font.base, -kCoord, kCoord, false) &&
                 p.get(line, "scaleW", font.scaleW, 0, kCoord, false) &&
                 p.get(line, "scaleH", font.scaleH, 0, kCoord, false) &&
                 p.get(line, "pages", pageCount, 0, kMaxPages, false);
            haveCommon = true;
        } else if (line.tag == "page") {
            int id = 0;
            ok = p.get(line, "id", id, 0, kMaxPages - 1, true);
            const std::string_view* f = line.find("file");
            if (ok && (!f || f->empty())) ok = p.fail("'page' lacks 'file'");
            if (ok) {
                // Page ids may arrive in any order. Growing the list leaves blank names in the
                // gaps, and these are refused after the loop.
                if (font.pages.size() <= static_cast<size_t>(id)) font.pages.resize(size_t(id) + 1);
                font.pages[size_t(id)] = std::string(*f);
            }
        } else if (line.tag == "char") {
            BMFontGlyph g;
            int id = 0;
            ok = p.get(line, "id", id, 0, 0x10FFFF, true) &&
                 p.get(line, "x", g.x, 0, kCoord, true) && p.get(line, "y", g.y, 0, kCoord, true) &&
                 p.get(line, "width", g.width, 0, kCoord, true) &&
                 p.get(line, "height", g.height, 0, kCoord, true) &&
                 p.get(line, "xoffset", g.xOffset, -kCoord, kCoord, false) &&
                 p.get(line, "yoffset", g.yOffset, -kCoord, kCoord, false) &&
                 p.get(line, "xadvance", g.xAdvance, -kCoord, kCoord, false) &&
                 p.get(line, "page", g.page, 0, kMaxPages - 1, false);
            g.id = static_cast<uint32_t>(id);
            // A repeated id replaces the earlier glyph, as a repeated kerning pair replaces its
            // amount.
            if (ok) font.glyphs[g.id] = g;
        } else if (line.tag == "kerning") {
            int a = 0, b = 0, amount = 0;
            ok = p.get(line, "first", a, 0, 0x10FFFF, true) &&
                 p.get(line, "second", b, 0, 0x10FFFF, true) &&
                 p.get(line, "amount", amount, -kCoord, kCoord, true);
            if (ok) font.kernings[kerningKey(uint32_t(a), uint32_t(b))] = amount;
        }
        // "info", "chars", "kernings" and unknown tags carry nothing we draw with.
        if (!ok) {
            result.error = p.error;
            return result;
        }
        if (end == text.size()) break;
    }
    if (!haveCommon) {
        result.error = fmt::format("{}: no 'common' line (is this a BMFont text file?)", file);
        return result;
    }
    if (font.pages.empty()) {
        result.error = fmt::format("{}: no 'page' line names a picture", file);
        return result;
    }
    for (size_t i = 0; i < font.pages.size(); ++i)
        if (font.pages[i].empty()) {
            result.error = fmt::format("{}: page {} is not named", file, i);
            return result;
        }
    // Checked only now because a 'char' line may come before the 'page' line it refers to. Once
    // this passes, every glyph's page is a valid index into `pages`.
    for (const auto& [id, g] : font.glyphs)
        if (static_cast<size_t>(g.page) >= font.pages.size()) {
            result.error = fmt::format("{}: char {} is on page {}, but only {} page(s) exist", file,
                                       id, g.page, font.pages.size());
            return result;
        }
    result.font = std::move(font);
    return result;
}

RefPtr<BMFont> BMFont::load(const std::string& fntPath) {
    auto& cache = fontCache();
    // Keyed by the path exactly as given. Failures are not stored, so a later call tries the file
    // again.
    if (auto it = cache.find(fntPath); it != cache.end()) return it->second;
    const std::optional<std::string> text = FileUtils::instance().readFile(fntPath, kMaxFileBytes);
    if (!text) {
        logWarning("bitmap font '{}' not found in the search paths, or refused", fntPath);
        return nullptr;
    }
    BMFontParseResult parsed = parse(*text, fntPath);
    if (!parsed.font) {
        logWarning("bitmap font {}", parsed.error);
        return nullptr;
    }
    RefPtr<BMFont> font(new BMFont());
    font->data_ = std::move(*parsed.font);
    for (const std::string& page : font->data_.pages) {
        // The picture name comes from the file's content, so it goes through the path check:
        // "a.png" in "fonts/a.fnt" becomes "fonts/a.png".
        auto resolved = resolveDataPath(folderOf(fntPath), page);
        if (!resolved) {
            logWarning("bitmap font '{}': page picture '{}' leaves the asset folders", fntPath,
                       page);
            return nullptr;
        }
        TextureCache& textures = Director::instance().textureCache();
        // A texture already cached under this key is accepted without a file on disk. Testing for
        // the file first lets the warning name the font as well as the picture.
        if (!textures.getTextureForKey(*resolved) &&
            FileUtils::instance().fullPathFor(*resolved).empty()) {
            logWarning("bitmap font '{}': page picture '{}' is missing", fntPath, *resolved);
            return nullptr;
        }
        RefPtr<Texture> t = textures.addImage(*resolved);
        if (!t) return nullptr;  // undecodable: the texture logged the file
        // Appended in page order, so a glyph's `page` indexes pages_ directly. Any early return in
        // this loop drops the half-built font.
        font->pages_.push_back(t);
    }
    cache.emplace(fntPath, font);
    return font;
}

void BMFont::clearCache() {
    // Releases only the cache's own references; a font still held elsewhere lives on, while the
    // next load of its path builds a new one.
    fontCache().clear();
}

const BMFontGlyph* BMFont::glyph(uint32_t codePoint) const {
    auto it = data_.glyphs.find(codePoint);
    // The pointer refers into this font's table, so it must not be used after the font is gone.
    return it == data_.glyphs.end() ? nullptr : &it->second;
}

int BMFont::kerning(uint32_t first, uint32_t second) const {
    if (data_.kernings.empty()) return 0;
    auto it = data_.kernings.find(kerningKey(first, second));
    return it == data_.kernings.end() ? 0 : it->second;
}

Texture* BMFont::page(int index) const {
    // The negative test must come before the cast, which would turn -1 into a huge index. The
    // returned texture stays owned by the font.
    if (index < 0 || static_cast<size_t>(index) >= pages_.size()) return nullptr;
    return pages_[static_cast<size_t>(index)].get();
}

}  // namespace vmq
