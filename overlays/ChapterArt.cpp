#include "overlays/ChapterArt.h"

namespace chapterart {

int chapterOf(int level) {
    if (level <= 12) return 1;
    if (level <= 24) return 2;
    if (level <= 36) return 3;
    return 4;
}

std::string targetName(int chapter) {
    switch (chapter) {
        case 1:
            return "woman";
        case 2:
            return "girl";
        case 3:
            return "elder";
        default:
            return "gay";
    }
}

}  // namespace chapterart
