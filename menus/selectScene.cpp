/*
 * Shows the level pages and turns a press on a level into a started level, the refill panel or the
 * lock notice, depending on the hearts held and the unlock record. init reads the saved records
 * first, because the buttons' pictures and stars follow from them, and finds every level button
 * before anything indexes them. From then on the scheduled callbacks drive the screen: two run
 * each frame, for the page dots and a requested chapter turn, and one runs each second, serving
 * request flags in startScene before it advances the heart clock.
 */
#include "menus/selectScene.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "core/CreateAndInit.h"
#include "core/LevelNumbers.h"
#include "core/PressGate.h"
#include "core/SaveStore.h"
#include "core/SavedKeys.h"
#include "core/SceneNavigator.h"
#include "core/UiSound.h"
#include "core/UnlockRecord.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/ui/CsbLoader.h"
#include "menus/MyLevelsPage.h"
#include "menus/jiesuoLayer.h"
#include "menus/selectSceneLayer.h"
#include "menus/startScene.h"
#include "stamina/BCTL.h"

namespace sk = savedkey;

namespace {

constexpr float kPictureScale = 0.45f;
constexpr float kNumberScale = 0.2f;
constexpr float kDigitScale = 0.4f;
constexpr float kStarScale = 0.3f;

// Takes a single digit: 7 gives "gk07.png". Numbers from 10 up are put together from two such
// pictures.
std::string digitFrame(int d) {
    return fmt::format("gk0{}.png", d);
}

}  // namespace

vmq::RefPtr<vmq::Scene> selectScene::createScene() {
    vmq::RefPtr<vmq::Scene> scene = vmq::Scene::create();
    // When the layer cannot be built, the caller still gets a scene, only an empty one.
    if (vmq::RefPtr<selectScene> layer = create()) scene->addChild(layer);
    return scene;
}

vmq::RefPtr<selectScene> selectScene::create() {
    return createAndInit<selectScene>();
}

selectScene::Widgets selectScene::widgets() const {
    return {countdownLabel.get(), roseLabel.get(),   heartIcon.get(), pageView, pageDots,
            topBar.get(),         myLevelsPage.get()};
}

selectScene::selectScene() : clock(currentSaveStore(), currentWallClock()) {}

const char* selectScene::chapterPicture(int n) {
    static constexpr const char* kPictures[] = {
        "res/selectButton_2_woman.png", "res/selectButton_2_girl.png",
        "res/selectButton_2_elder.png", "res/selectButton_2_gay.png"};
    // Levels count from 1, hence the subtraction: with 12 levels to a chapter, level 12 gives 11 /
    // 12 = 0 and level 13 gives 1. The table has four entries, so n must be a valid level.
    return kPictures[(n - 1) / levelplay::kLevelsPerChapter];
}

int selectScene::levelFromButtonName(const std::string& name) {
    if (name.size() <= 2) return 0;
    int n = 0;
    // Skips the two letters in front, so "sb13" gives 13. Without digits, or with a number too
    // large for int, from_chars leaves n at 0, which pressLevel rejects.
    std::from_chars(name.data() + 2, name.data() + name.size(), n);
    return n;
}

bool selectScene::init() {
    if (!vmq::Layer::init()) return false;
    loaddata();
    // Written back at once, so that from here on the store holds the record in the form
    // writeLevelDigits gives it.
    savedata();
    loadstar();

    vmq::SpriteFrameCache& frames = vmq::SpriteFrameCache::instance();
    frames.addSpriteFramesWithFile("res/image/stage/QZRT_XM_XGJM.plist");
    frames.addSpriteFramesWithFile("QZRT_XM_HUD.plist");
    frames.addSpriteFramesWithFile("res/image/stage/heart.plist");

    vmq::RefPtr<vmq::Node> root = vmq::CsbLoader::load(kLayout);
    if (!root) return false;
    addChild(root);
    pageView = dynamic_cast<vmq::PageView*>(root->findChildByNameRecursive("PV"));
    if (!pageView) {
        vmq::logError("{}: no page view named 'PV'", kLayout);
        return false;
    }

    // One slot per level. The loop below gives up on the first missing page or button, so after it
    // the slots are filled and the other methods use them without a null test.
    levelButtons.assign(sk::kLevelCount, nullptr);
    for (int c = 1; c <= levelplay::kChapterCount; ++c) {
        vmq::Node* page = pageView->getPage(c - 1);
        if (!page) {
            vmq::logError("{}: page view 'PV' has no page {} ('Panel_{}')", kLayout, c, c);
            return false;
        }
        for (int n = levelplay::lastLevelOf(c) - levelplay::kLevelsPerChapter + 1;
             n <= levelplay::lastLevelOf(c); ++n) {
            const std::string name = fmt::format("sb{}", n);
            auto* button = dynamic_cast<vmq::Button*>(page->findChildByNameRecursive(name));
            if (!button) {
                vmq::logError("{}: page 'Panel_{}' has no button '{}'", kLayout, c, name);
                return false;
            }
            levelButtons[levelplay::levelSlot(n)] = button;
            // Only open levels get their chapter's picture; the others keep the one from the
            // layout.
            if (isOpen(n)) button->loadTextureNormal(chapterPicture(n));
            // The level is read from the button's name at the press, so the names in the layout
            // must stay "sb" and the number.
            button->addClickEventListener([this](vmq::Button* pressed) {
                pressLevel(levelFromButtonName(pressed->getName()));
            });
            addLevelNumber(button, n);
        }
    }

    for (std::size_t i = 0; i < static_cast<std::size_t>(levelplay::kChapterCount); ++i) {
        // A missing dot is no failure: its entry becomes null and refreshPageDots passes over it.
        pageDots[i] = dynamic_cast<vmq::Sprite*>(
            root->findChildByNameRecursive(fmt::format("point{}", i + 1)));
    }
    // Needs the level buttons and the chapters' dots found above, because it copies their
    // positions.
    addMyLevelsPage();
    schedule([this](float) { refreshPageDots(); }, 0, "point");

    refreshBtn();
    pageView->setTouchEnabled(true);
    keys = vmq::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](vmq::KeyCode key) { onKeyPressed(key); };
    addKeyListener(keys);

    topBar = selectSceneLayer::create();
    if (topBar) {
        topBar->setPosition(0, 0);
        addChild(topBar);
    }

    // The clock is loaded before refreshTL, which picks the heart picture from it. That first
    // refreshTL call also creates heartIcon, which the top bar and the countdown label's position
    // need.
    readdata();
    refreshTL();
    if (topBar) topBar->setHeartIcon(heartIcon.get());

    // Decides between a running time and the text for full hearts: cmin 3 and csec 7 show "3:07",
    // the seconds padded to two digits.
    const bool counting = clock.cmin != 0 || clock.csec != 0 ||
                          (clock.countmin >= 0 && clock.countmin <= 3 && clock.countsec != 0);
    countdownLabel = vmq::Label::createWithBMFont(
        kFont,
        counting ? fmt::format("{}:{:02d}", clock.cmin, clock.csec) : StaminaClock::kFullText,
        vmq::TextHAlignment::Center);
    countdownLabel->setScale(kNumberScale);
    const vmq::Size lc = countdownLabel->getContentSize();
    const vmq::Vec2 heart = heartIcon->getPosition();
    countdownLabel->setPosition(heart.x + lc.width * (counting ? 0.28f : 0.38f),
                                heart.y);  // on the hearts' line: lower, "满" met the rim
    addChild(countdownLabel);

    schedule([this](float) { countdown(); }, 1.0f, "countdown");
    // Looked at every frame and not in the one-second tick, so the page turns as soon as the
    // request is there. Clearing the flag makes it turn once.
    schedule(
        [this](float) {
            if (!startScene::movepageView) return;
            movePageViewTo();
            startScene::movepageView = false;
        },
        0, kFrameKey);

    const vmq::Size vs = vmq::Director::instance().visibleSize();
    roseLabel = vmq::Label::createWithBMFont(
        kFont, std::to_string(currentSaveStore().getInteger(sk::kMeigui, 0)),
        vmq::TextHAlignment::Center);
    roseLabel->setScale(kNumberScale);
    roseLabel->setPosition(vs.width / 7.35f,
                           vs.height - roseLabel->getContentSize().height * 0.43f);
    addChild(roseLabel);

    refreshStar();
    return true;
}

// The digits are added to the page beside the button, not into it, so the button's scale does not
// touch them; the z-order one higher keeps them in front. Level 27 becomes a 2 placed 4.5 points
// left of the middle and a 7 placed 4.5 points right.
void selectScene::addLevelNumber(vmq::Button* button, int n) {
    vmq::Node* page = button->getParent();
    const vmq::Rect box = button->getBoundingBox();
    auto digit = [&](int d, float x) {
        vmq::RefPtr<vmq::Sprite> s = vmq::Sprite::createWithSpriteFrameName(digitFrame(d));
        s->setScale(kDigitScale);
        s->setPosition(x, box.minY() + s->getContentSize().height * 0.43f);
        page->addChild(s, button->getLocalZOrder() + 1);
    };
    if (n <= 9) {
        digit(n, box.midX());
    } else {
        digit(n / 10, box.midX() - 4.5f);
        digit(n % 10, box.midX() + 4.5f);
    }
}

void selectScene::addMyLevelsPage() {
    // The chapters' grid, from the first chapter's page.
    std::array<vmq::Vec2, MyLevelsPage::kSlots> slots{};
    // Takes the positions of levels 1 onwards, which are relative to their page; the new page has
    // the same size, so its grid lines up with the chapters'.
    for (std::size_t i = 0; i < slots.size(); ++i) slots[i] = levelButtons[i]->getPosition();
    myLevelsPage =
        MyLevelsPage::create(pageView->getContentSize(), slots, levelButtons[0]->getScale());
    pageView->addPage(myLevelsPage);
    // Its dot follows the chapters' dots in their row, one step further.
    vmq::Sprite* last = pageDots[levelplay::kChapterCount - 1];
    vmq::Sprite* before = pageDots[levelplay::kChapterCount - 2];
    // Without the last two dots there is no row to continue; the page is still added, just without
    // a dot of its own.
    if (!last || !before || !last->getParent()) return;
    vmq::RefPtr<vmq::Sprite> dot = vmq::Sprite::create("select_circle_1.png");
    if (!dot) return;
    dot->setName("point5");
    dot->setScale(last->getScale());
    // Continues the row by its last step: dots at x 100 and 120 put the new one at 240 - 100 =
    // 140.
    dot->setPosition(last->getPosition() * 2 - before->getPosition());
    last->getParent()->addChild(dot, last->getLocalZOrder());
    pageDots[levelplay::kChapterCount] = dot.get();
}

void selectScene::refreshPageDots() {
    // Every dot is set each frame, not only the current page's neighbours: a page shown at once
    // (a level started from the command line, a chapter turn) may be two or more pages from the
    // one whose dot the layout lit.
    const int current =
        std::clamp(pageView->getCurrentPageIndex(), 0, static_cast<int>(pageDots.size()) - 1);
    // However the page turns (a drag, a key, the wheel, a chapter's end), it sounds once.
    if (dotsPage >= 0 && current != dotsPage) uisound::play(UiSound::PageTurn);
    // Noted after the sound test, so each turn is heard once; while it is negative, before a page
    // has been noted, no sound is played.
    dotsPage = current;
    for (std::size_t i = 0; i < pageDots.size(); ++i) {
        if (vmq::Sprite* s = pageDots[i]) {
            const bool shown = static_cast<int>(i) == current;
            s->setTexture(shown ? "select_circle_2.png" : "select_circle_1.png");
        }
    }
}

void selectScene::loaddata() {
    open = readLevelDigits(loadUnlockRecord(currentSaveStore()));
}

void selectScene::savedata() {
    saveUnlockRecord(currentSaveStore(), writeLevelDigits(open));
}

void selectScene::loadstar() {
    // With nothing saved, a string of one '0' per level stands in, so each level has an entry and
    // shows no stars earned.
    stars = readLevelDigits(
        currentSaveStore().getString(sk::kStarnum, std::string(sk::kLevelCount, '0')));
}

// Works from `open` as it is in memory, so loaddata has to run first when the record may have
// changed. The star counts it reads again itself.
void selectScene::refreshBtn() {
    for (int n = 1; n <= sk::kLevelCount; ++n) {
        if (isOpen(n)) levelButtons[levelplay::levelSlot(n)]->loadTextureNormal(chapterPicture(n));
    }
    loadstar();
    refreshStar();
}

void selectScene::refreshStar() {
    for (int n = 1; n <= sk::kLevelCount; ++n) {
        // A refresh replaces the level's stars; stacking new ones on every return from a level
        // would pile up sprites without end over a long session.
        const std::size_t slot = levelplay::levelSlot(n);
        for (const vmq::RefPtr<vmq::Sprite>& old : starSprites[slot]) old->removeFromParent();
        starSprites[slot].clear();
        const int s = stars[slot];
        // A value from 0 to 3 always draws three stars, that many of them lit; a locked level or a
        // value out of range draws none.
        if (!isOpen(n) || s < 0 || s > 3) continue;
        vmq::Button* button = levelButtons[slot];
        const vmq::Rect box = button->getBoundingBox();
        const vmq::Size size = button->getContentSize();
        for (int k = 1; k <= 3; ++k) {
            float f = k == 1 ? 0.25f : k == 2 ? 0.45f : 0.65f;
            if (k == 1 && s == 2) f = 0.26f;
            vmq::RefPtr<vmq::Sprite> star =
                vmq::Sprite::createWithSpriteFrameName(k <= s ? "xg_star.png" : "xg_star_bai.png");
            star->setScale(kStarScale);
            // The factors spread the stars from the button's left edge: at a width of 200 the
            // second star stands 200 * 0.4 * 0.45 = 36 to the right of it.
            star->setPosition(box.minX() + size.width * 0.4f * f, box.minY() + size.height * 0.12f);
            button->getParent()->addChild(star, button->getLocalZOrder() + 1);
            starSprites[slot].push_back(star);
        }
    }
}

void selectScene::pressLevel(int n) {
    if (n < 1 || n > sk::kLevelCount) return;
    // A level button acts at once; not while another press (the back button's) is on its way,
    // nor once a level pushed this frame has taken the screen.
    if (!PressGate::accepts(this)) return;
    uisound::play(UiSound::Button);
    // The heart is spent before the level starts, and the icon and time are brought up to date
    // while this scene is still the one shown. If spendOne refuses, nothing starts.
    if (clock.tl >= 1 && isOpen(n)) {
        if (!clock.spendOne()) return;
        refreshTL();
        showClockText(clock.countdownText());
        createStage(n);
        return;
    }
    if (clock.tl < 1) {
        // Tested before the lock: with no hearts a locked level opens the refill panel too.
        openRefill();
        return;
    }
    // Reached only with a heart in hand and a level that is not open. The notice becomes a child
    // of this layer, where panelOpen looks for it.
    if (isLocked(n)) {
        chosenLevel = n;
        if (vmq::RefPtr<jiesuoLayer> notice = jiesuoLayer::create()) {
            notice->setPosition(0, 0);
            notice->initLabel(n);
            addChild(notice);
        }
    }
}

void selectScene::openRefill() {
    // The refill panel goes to the scene, in front of this layer, and not into the layer;
    // panelOpen therefore has to search the scene's children as well.
    vmq::Node* scene = getParent() ? getParent() : this;
    if (vmq::RefPtr<BCTL> refill = BCTL::create()) scene->addChild(refill, 1);
}

void selectScene::createStage(int level) {
    // Remembered for the way back: movePageViewTo works out the page to turn to from it.
    chosenLevel = level;
    if (!SceneNavigator::pushLevel(level)) {
        vmq::logError("level {} could not be started; the level select stays", level);
    }
}

void selectScene::showChapterOf(int level) {
    if (level < 1 || level > sk::kLevelCount) return;
    chosenLevel = level;
    // Sets the page directly, without the scroll that turnPage uses. Level 13 gives 12 / 12 = 1,
    // the second page, as pages count from 0.
    pageView->setCurrentPageIndex((level - 1) / levelplay::kLevelsPerChapter);
}

void selectScene::onKeyPressed(vmq::KeyCode key) {
    using vmq::KeyCode;
    // A touchpad's swipe sends a burst of wheel notches: the page keys turn one page per turn,
    // the arrows step on at once (each press aims one page past the one being turned to).
    const bool pageKey = key == KeyCode::PageUp || key == KeyCode::PageDown;
    if (pageKey && pageView->isTurning()) return;
    if (key == KeyCode::Left || key == KeyCode::PageUp) turnPage(-1);
    if (key == KeyCode::Right || key == KeyCode::PageDown) turnPage(1);
}

bool selectScene::panelOpen() const {
    for (const vmq::Node* n : children()) {
        if (dynamic_cast<const jiesuoLayer*>(n)) return true;
    }
    if (const vmq::Node* scene = getParent()) {
        for (const vmq::Node* n : scene->children()) {
            if (dynamic_cast<const BCTL*>(n)) return true;
        }
    }
    return false;
}

// Keys do not turn pages behind an open notice or refill panel.
void selectScene::turnPage(int by) {
    if (panelOpen()) return;
    const int last = static_cast<int>(pageView->getPages().size()) - 1;
    const int from = pageView->getCurrentPageIndex();
    // Stops at both ends: from the last page a step on gives the same page and no scroll. The
    // inner max keeps clamp's upper bound from falling below 0 when there are no pages.
    const int to = std::clamp(from + by, 0, std::max(0, last));
    if (to != from) pageView->scrollToPage(to);
}

void selectScene::movePageViewTo() {
    // After a chapter's last level the page of the chapter it opened comes into view.
    if (levelplay::endsEarlyChapter(chosenLevel)) {
        // Here 1 is not subtracted, unlike in showChapterOf, because the next chapter is wanted:
        // level 12 gives 12 / 12 = 1, the second chapter's page.
        pageView->scrollToPage(chosenLevel / levelplay::kLevelsPerChapter);
    }
}

void selectScene::readdata() {
    clock.tl = currentSaveStore().getInteger(sk::kTl, 0);
    // The heart count is set first, then the clock loads the rest; when it reports only part of
    // its values found, the countdown is derived instead.
    if (clock.readdata() == StaminaClock::Load::Partial) clock.deriveCountdown();
}

void selectScene::savedate() {
    clock.savedate();
}

void selectScene::refreshTL() {
    // The first call creates and places the icon; later ones only change its picture, so pointers
    // handed out to it stay good.
    if (!heartIcon) {
        heartIcon = vmq::Sprite::createWithSpriteFrameName("heart6.png");
        heartIcon->setScale(kPictureScale);
        const vmq::Size vs = vmq::Director::instance().visibleSize();
        const vmq::Size s = heartIcon->getContentSize();
        heartIcon->setPosition(vs.width - s.width * kPictureScale * 3.94f,
                               vs.height - s.height * 0.55f);
        addChild(heartIcon);
    }
    const std::string frame = clock.heartFrameName();
    // With no frame name to show, the icon is hidden and keeps its last picture.
    heartIcon->setVisible(!frame.empty());
    if (!frame.empty()) heartIcon->setSpriteFrame(frame);
}

void selectScene::showRoses() {
    // Read from the store each time, since roses are also spent and gained outside this scene.
    roseLabel->setString(std::to_string(currentSaveStore().getInteger(sk::kMeigui, 0)));
}

void selectScene::showClockText(const std::string& text) {
    // Empty text means there is nothing new to show, and the label keeps what it has.
    if (!text.empty()) countdownLabel->setString(text);
}

void selectScene::countdown() {
    // At most one request a tick, in this order.
    if (startScene::refreshTL) {
        // Flags further down the chain stay set while this one is served and get their turn on
        // later ticks. If refreshTL and isFull are both set, one heart is added now and the
        // filling up follows a second later.
        startScene::refreshTL = false;
        clock.addOneHeart();
        showClockText(clock.countdownText());
        refreshTL();
        showRoses();
    } else if (startScene::isFull) {
        startScene::isFull = false;
        clock.fillUp();
        showClockText(clock.countdownText());
        refreshTL();
        showRoses();
    } else if (startScene::backToSelect) {
        startScene::backToSelect = false;
        // Another scene may have changed the saved values, so clock, unlock record, stars, own
        // levels and roses are all read again. loaddata must precede refreshBtn, which draws from
        // the record in memory.
        clock.reloadFromStore();
        showClockText(clock.countdownText());
        refreshTL();
        loaddata();
        refreshBtn();
        if (myLevelsPage) myLevelsPage->refresh();
        showRoses();
    } else if (startScene::refreshMG) {
        startScene::refreshMG = false;
        showRoses();
    }
    // Runs on every tick, also after a request was served, so that serving one costs the clock no
    // second.
    const std::string shown = clock.countdown();
    if (shown.empty()) return;
    showClockText(shown);
    refreshTL();
}
