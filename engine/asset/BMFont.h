#pragma once
// A bitmap font in the BMFont text format (.fnt): line height, base line, the page pictures,
// one glyph per Unicode code point and kerning pairs. Labels draw text with it.
//
//   RefPtr<BMFont> f = BMFont::load("fonts/numbers.fnt");   // cached by name; null on error
//   const BMFontGlyph* g = f->glyph(U'满');

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/asset/Texture.h"
#include "engine/base/Ref.h"

namespace vmq {

struct BMFontGlyph {
    uint32_t id = 0;
    /// Pixels in the page picture, from its top-left.
    int x = 0, y = 0, width = 0, height = 0;
    /// Pixels from the pen position to the glyph's top-left (y down, from the line top).
    int xOffset = 0, yOffset = 0;
    /// Pixels the pen moves after the glyph.
    int xAdvance = 0;
    int page = 0;
};

struct BMFontData {
    int lineHeight = 0;
    int base = 0;
    int scaleW = 0, scaleH = 0;
    /// Page picture names as written, by page id.
    std::vector<std::string> pages;
    std::unordered_map<uint32_t, BMFontGlyph> glyphs;
    std::unordered_map<uint64_t, int> kernings;
};

struct BMFontParseResult {
    std::optional<BMFontData> font;
    /// "<file>: line <n>: <what is wrong>" when font is empty.
    std::string error;
};

class BMFont : public Ref {
  public:
    /// Parses the text of a .fnt file; `file` names it in errors.
    [[nodiscard]] static BMFontParseResult parse(std::string_view text, const std::string& file);
    /// Loads (once, then cached) the font `fntPath` and its page pictures (relative to the
    /// .fnt's folder). Null with one log line naming the file and the fault when it is
    /// missing or malformed.
    [[nodiscard]] static RefPtr<BMFont> load(const std::string& fntPath);
    /// Forgets cached fonts.
    static void clearCache();

    static constexpr int kMaxPages = 64;
    /// The largest font file read (a font of every glyph a game needs is a few hundred KB).
    static constexpr std::size_t kMaxFileBytes = 1u << 20;

    [[nodiscard]] const BMFontData& data() const { return data_; }
    [[nodiscard]] const BMFontGlyph* glyph(uint32_t codePoint) const;
    /// Extra pen movement between `first` and `second` (0 when none).
    [[nodiscard]] int kerning(uint32_t first, uint32_t second) const;
    /// The page picture, or null when it could not be loaded.
    [[nodiscard]] Texture* page(int index) const;

  private:
    BMFont() = default;

    BMFontData data_;
    std::vector<RefPtr<Texture>> pages_;
};

/// Decodes UTF-8; malformed bytes become U+FFFD.
[[nodiscard]] std::u32string decodeUtf8(std::string_view text);

}  // namespace vmq
