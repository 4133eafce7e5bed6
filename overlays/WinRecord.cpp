#include "overlays/WinRecord.h"

#include <iterator>
#include <string>

#include "core/LevelNumbers.h"
#include "core/SaveStore.h"
#include "core/SavedKeys.h"
#include "core/StarRecord.h"
#include "core/StarRule.h"
#include "core/UnlockRecord.h"
#include "overlays/GameWin.h"
#include "stamina/StaminaClock.h"

namespace sk = savedkey;

namespace winrecord {

namespace {

// The levels the win of `level` opens: the next one, except at a chapter's end, where the next
// chapter opens only with enough stars so far.
void openByTheGates(SaveStore& store, int level) {
    const auto stars = [&store](int count) {
        return levelplay::starSum(
            store.getString(sk::kStarnum, std::string(static_cast<std::size_t>(count), '0')),
            count);
    };
    if (levelplay::endsEarlyChapter(level)) {
        // Chapters 1 to 3 end early; each has its gate.
        const int chapter = levelplay::chapterOf(level);
        const int gates = static_cast<int>(std::size(GameWin::kChapterStars));
        if (chapter >= 1 && chapter <= gates &&
            stars(level) >= GameWin::kChapterStars[chapter - 1]) {
            openLevelInRecord(store, level + 1);
        }
        return;
    }
    if (level < sk::kLevelCount) openLevelInRecord(store, level + 1);
    const std::string unlock = loadUnlockRecord(store);
    // A replay inside a chapter can lift its sum over the threshold after the chapter's last
    // level was already won: open the next chapter then.
    for (int chapter = 1; chapter < levelplay::kChapterCount; ++chapter) {
        const int last = levelplay::lastLevelOf(chapter);
        if (level > last - levelplay::kLevelsPerChapter && level < last &&
            stars(last) >= GameWin::kChapterStars[chapter - 1] &&
            unlock[levelplay::levelSlot(last)] == '1') {
            openLevelInRecord(store, last + 1);
        }
    }
}

}  // namespace

int saveWin(SaveStore& store, const WallClock& wall, int level, int got, int placed) {
    // A player's own level (no level number) opens no level and cost no heart.
    if (level < 1 || level > sk::kLevelCount) return 0;
    const SaveBatch batch(store);
    const int stars = recordStars(store, level, got, placed);
    openByTheGates(store, level);
    StaminaClock clock(store, wall);
    clock.refundOne();
    if (level == sk::kLevelCount) store.raiseBool(sk::kMaximumEnable, true);
    return stars;
}

}  // namespace winrecord
