/*
 * Guards the end board's buttons with one shared claim, taken by a press before its action starts.
 * Share only looks at the claim, and opening the refill board gives it back. Going back to the
 * level select keeps it, so no second action starts while the board closes.
 */
#include "overlays/EndBoard.h"

#include "overlays/ChapterArt.h"

#include "core/Music.h"
#include "core/SaveStore.h"
#include "core/TitleFlags.h"
#include "stamina/BCTL.h"

EndBoard::EndBoard(int forLevel, int ofChapter)
    : level(forLevel), chapter(ofChapter), clock(currentSaveStore(), currentWallClock()) {}

EndBoard::~EndBoard() = default;

void EndBoard::pressOnce(vmq::MenuItemSprite* item, std::function<void()> action) {
    if (!slide_.claim()) return;
    if (!SlidingBoard::press(item, std::move(action))) slide_.release();
}

void EndBoard::openRefill() {
    if (auto refill = BCTL::create()) {
        if (vmq::Node* scene = getParent()) scene->addChild(refill);
    }
    // Released even when no refill board could be created, so the buttons keep working.
    slide_.release();
}

void EndBoard::menuSelectCallback(vmq::Ref*) {
    pressOnce(selectItem, [this] {
        moveUp();
        if (TitleFlags::MusicOn) {
            music = std::make_unique<Music>();
            music->setbgMusic(Music::kMenuTrack);
        }
        TitleFlags::backToSelect = true;
    });
}

void EndBoard::menuShareCallback(vmq::Ref*) {
    if (slide_.claimed()) return;
    SlidingBoard::press(shareItem, nullptr);
}

void EndBoard::savedate() {
    clock.savedate();
}

int EndBoard::shownChapter() const {
    // Level 13 with chapter 0 shows chapter 2.
    return chapter > 0 ? chapter : chapterart::chapterOf(level);
}
