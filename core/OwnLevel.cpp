/*
 * Derives an own level's save key from its text and its chapter from its map width.
 */
#include "core/OwnLevel.h"

#include <fmt/format.h>
#include <zlib.h>

#include "core/SavedKeys.h"

namespace levelplay {

std::string levelChecksum(std::string_view xml) {
    // The sum covers the raw bytes, so even a changed space or line ending gives another key.
    const auto crc =
        crc32(0L, reinterpret_cast<const Bytef*>(xml.data()), static_cast<uInt>(xml.size()));
    return fmt::format("{:08x}", static_cast<unsigned long>(crc));
}

std::string ownStarsKey(std::string_view xml) {
    return savedkey::kOwnStarsPrefix + levelChecksum(xml);
}

int chapterForWidth(float pixelWidth) {
    // The backgrounds: chapters 1 and 2 are 1080 points wide, chapter 3 1350, chapter 4 1620.
    if (pixelWidth <= 1080) return 1;
    // Chapter 2 is never returned, being as wide as 1; a width of 1200 gives 3.
    if (pixelWidth <= 1350) return 3;
    return 4;
}

}  // namespace levelplay
