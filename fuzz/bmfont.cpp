// Fuzzes the BMFont text reader and the UTF-8 decoder that labels use.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/asset/BMFont.h"
#include "fuzz/driver/FuzzTarget.h"

// Reads the same bytes twice, as a font description and as UTF-8, and traps when a result breaks
// its contract: a parsed font has at least one page, and a failed parse has an error text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = vmq::BMFont::parse(text, "fuzz.fnt");
    if (parsed.font) {
        if (parsed.font->pages.empty()) __builtin_trap();
        // With two pages, g.page may be 0 or 1, and 2 traps.
        for (const auto& [id, g] : parsed.font->glyphs)
            if (g.page < 0 || static_cast<size_t>(g.page) >= parsed.font->pages.size() ||
                g.width < 0 || g.height < 0)
                __builtin_trap();
    } else if (parsed.error.empty()) {
        __builtin_trap();
    }
    for (char32_t c : vmq::decodeUtf8(text))
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) __builtin_trap();
    return 0;
}
