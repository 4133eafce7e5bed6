// Fuzzes the property-list reader and the sprite-sheet reading built on it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/asset/PlistSpriteSheet.h"
#include "fuzz/driver/FuzzTarget.h"

// Parses the text once without a texture size, dropping the result, and once against a 128 by 128
// texture, where accepted frames must lie inside it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)vmq::parsePlistSpriteSheet(text, "fuzz.plist");
    const vmq::Size texture{128, 128};
    const auto checked = vmq::parsePlistSpriteSheet(text, "fuzz.plist", texture);
    if (checked.sheet) {
        for (const auto& f : checked.sheet->frames) {
            // A rotated frame covers the texture with its sides swapped: a 30 by 10 rect takes 10
            // across and 30 down.
            const float w = f.rotated ? f.rect.size.height : f.rect.size.width;
            const float h = f.rotated ? f.rect.size.width : f.rect.size.height;
            // Half a unit of slack: a right edge at 128.5 passes, 129 traps.
            if (f.rect.origin.x < 0 || f.rect.origin.y < 0 ||
                f.rect.origin.x + w > texture.width + 0.5f ||
                f.rect.origin.y + h > texture.height + 0.5f)
                __builtin_trap();
        }
    } else if (checked.error.empty()) {
        __builtin_trap();  // a refusal always says why
    }
    return 0;
}
