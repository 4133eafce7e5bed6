// Both bitmap fonts read with the engine's BMFont reader, draw every character the screens show,
// and their page pictures load.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/asset/BMFont.h"
#include "tests/assets/AssetManifest.h"

namespace {

TEST(Fonts, DrawEveryCharacterTheScreensShow) {
    ASSERT_EQ(vmqtest::manifest().fonts.size(), 2u);
    for (const auto& f : vmqtest::manifest().fonts) {
        const auto parsed = vmq::BMFont::parse(vmqtest::readRepoFile(f.path), f.path);
        ASSERT_TRUE(parsed.font) << parsed.error;
        const auto& font = *parsed.font;
        EXPECT_GT(font.lineHeight, 0) << f.path;
        // Decoding first makes the lookup run per code point rather than per byte: a three-byte
        // character such as 满 is looked up once, as U+6EE1.
        for (const char32_t c : vmq::decodeUtf8(f.mustRender)) {
            const auto it = font.glyphs.find(static_cast<uint32_t>(c));
            // Has to be an ASSERT, because the checks below dereference the iterator.
            ASSERT_NE(it, font.glyphs.end())
                << f.path << " has no glyph U+" << std::hex << static_cast<uint32_t>(c);
            EXPECT_GT(it->second.width, 0) << f.path << " U+" << std::hex << uint32_t(c);
            EXPECT_GT(it->second.xAdvance, 0) << f.path << " U+" << std::hex << uint32_t(c);
            // The glyph's rectangle must end within the page: with scaleW 512, x 500 and width 12
            // pass, width 13 fails.
            EXPECT_LE(it->second.x + it->second.width, font.scaleW) << f.path;
            EXPECT_LE(it->second.y + it->second.height, font.scaleH) << f.path;
        }
        ASSERT_EQ(font.pages.size(), 1u) << f.path;
        // The page name is resolved against the font's own folder, slash kept: "res/a.fnt" gives
        // "res/". Without a slash, npos + 1 wraps to 0 and the folder is empty.
        const std::string folder = f.path.substr(0, f.path.rfind('/') + 1);
        SDL_Surface* page = IMG_Load(vmqtest::repoPath(folder + font.pages[0]).c_str());
        ASSERT_NE(page, nullptr) << f.path << ": page " << font.pages[0] << " does not load";
        // EXPECT lets a size mismatch run on to the SDL_FreeSurface below.
        EXPECT_EQ(page->w, font.scaleW) << f.path;
        EXPECT_EQ(page->h, font.scaleH) << f.path;
        SDL_FreeSurface(page);
    }
}

// The clock shows "%d:%02d" with digits in one column width, so the label does not jitter.
TEST(Fonts, DigitsShareOneAdvance) {
    for (const auto& f : vmqtest::manifest().fonts) {
        const auto parsed = vmq::BMFont::parse(vmqtest::readRepoFile(f.path), f.path);
        ASSERT_TRUE(parsed.font) << parsed.error;
        // '0' sets the width the other nine digits are compared with; at() throws if a digit has
        // no glyph, which fails the test.
        const int advance = parsed.font->glyphs.at('0').xAdvance;
        for (char c = '1'; c <= '9'; ++c) {
            EXPECT_EQ(parsed.font->glyphs.at(static_cast<uint32_t>(c)).xAdvance, advance)
                << f.path << " '" << c << "'";
        }
    }
}

}  // namespace
