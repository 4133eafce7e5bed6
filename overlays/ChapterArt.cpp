/*
 * Leaves the level-to-chapter rule to levelplay and names each chapter's pictures; numbers outside
 * 1 to 3 share the last name.
 */
#include "overlays/ChapterArt.h"

#include "core/LevelNumbers.h"
namespace chapterart {

int chapterOf(int level) {
    return levelplay::chapterOf(level);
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
