#pragma once
// The sprite-sheet description inside a plist: for each named frame, where it is in the
// texture, whether it was packed turned, its offset and untrimmed size; and the texture file.
// Formats 0 to 3 of the common sheet format are read (2 and 3 are what packers write today).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace vmq {

struct PlistFrameDef {
    std::string name;
    /// Texture pixels from the top-left; the picture's own (unrotated) width and height.
    Rect rect;
    bool rotated = false;
    /// Points, y up, from the centre of the untrimmed picture to the trimmed one's centre.
    Vec2 offset;
    Size originalSize;
    /// Other names the same frame answers to (format 3).
    std::vector<std::string> aliases;
};

struct PlistSpriteSheet {
    int format = 0;
    /// As written in the metadata ("" when the sheet names none).
    std::string textureFile;
    std::vector<PlistFrameDef> frames;
};

struct PlistSpriteSheetResult {
    std::optional<PlistSpriteSheet> sheet;
    /// "<file>: <what is wrong>" when sheet is empty.
    std::string error;
};

/// Parses the sheet description `xml` of `file`. Frames must lie inside `textureSize` when it
/// is given (width and height > 0).
[[nodiscard]] PlistSpriteSheetResult parsePlistSpriteSheet(std::string_view xml,
                                                           const std::string& file,
                                                           Size textureSize = {});

/// Reads the numbers of "{{x,y},{w,h}}"-style text; nothing when the count is not `expected`.
[[nodiscard]] std::optional<std::vector<float>> parsePlistNumbers(std::string_view text,
                                                                  size_t expected);

}  // namespace vmq
