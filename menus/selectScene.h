#pragma once
// The level select: the 48 levels as four swipeable chapter pages of 12 buttons, each open level
// with its chapter picture and its best stars, and a top bar (selectSceneLayer) with roses,
// hearts and the next-heart countdown. Tapping an open level spends a heart and pushes it; with
// no hearts the refill panel opens; a locked level opens the unlock notice. It runs its own copy
// of the stamina clock once a second, refreshes locks, stars and roses when a level returns
// (startScene::backToSelect), and turns to the next chapter's page after a finished chapter.
//
//   vmq::Director::instance().pushScene(selectScene::createScene());

#include <array>
#include <string>
#include <vector>

#include "core/LevelNumbers.h"
#include "engine/base/Ref.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "menus/LevelProgress.h"
#include "stamina/StaminaClock.h"

class MyLevelsPage;
class selectSceneLayer;

class selectScene : public vmq::Layer {
  public:
    static constexpr const char* kLayout = "MainScene.csb";
    static constexpr const char* kFont = "num/numBlack.fnt";
    /// Key of the chapter-turn check.
    static constexpr const char* kFrameKey = "selectScene";

    /// A new scene holding one level-select layer (page 1 showing).
    [[nodiscard]] static vmq::RefPtr<vmq::Scene> createScene();
    /// Builds and sets up the layer; null when the base layer or the layout cannot be set up.
    [[nodiscard]] static vmq::RefPtr<selectScene> create();

    selectScene();
    bool init() override;

    /// Pushes a new level scene for `level` (1..48) and remembers it as the chosen level.
    void createStage(int level);
    /// Shows the page of `level`'s chapter at once and remembers `level` as the chosen one, as
    /// if it had just been started from here (a level opened from the command line).
    void showChapterOf(int level);
    /// Turns the page view `by` pages (−1 back, +1 forward; clamped to the first and last
    /// page), animated, unless a panel (refill, unlock notice) is open over the screen. The
    /// arrow keys, Page Up/Down, the wheel and a pad's shoulders and d-pad call it.
    void turnPage(int by);
    /// After a finished chapter: turns the page view to the page after the chosen level's
    /// chapter (chosen 12, 24, 36); any other chosen level leaves it.
    void movePageViewTo();
    /// Reads "unlock" (default: only level 1 open) into `open`.
    void loaddata();
    /// Writes `open` back to "unlock" (48 characters).
    void savedata();
    /// Reads "starnum" (default: no stars) into `stars`.
    void loadstar();
    /// Gives every open level's button its chapter picture, then loadstar and refreshStar.
    void refreshBtn();
    /// Shows three stars under every open level, replacing the level's previous stars.
    void refreshStar();

    // The stamina clock of this screen.
    /// Hearts from "tl", then the load with credit; a partial credit derives the countdown.
    void readdata();
    /// Full save of the clock copy.
    void savedate();
    /// The once-a-second tick: refill requests, returning from a level, roses, the countdown.
    void countdown();
    /// Shows `clock.tl` hearts (builds the heart icon on first use; hidden below 0).
    void refreshTL();

    /// The level-button press for level `n`.
    void pressLevel(int n);
    /// Opens the stamina refill panel over this screen.
    void openRefill();

    /// Whether level `n` (1..48) is open / locked; a stray value in "unlock" is neither.
    [[nodiscard]] bool isOpen(int n) const { return open[levelplay::levelSlot(n)] == 1; }
    [[nodiscard]] bool isLocked(int n) const { return open[levelplay::levelSlot(n)] == 0; }

    /// The open-button picture of level `n`'s chapter.
    [[nodiscard]] static const char* chapterPicture(int n);
    /// The level number from a button name "sb<n>" (0 when it has no number).
    [[nodiscard]] static int levelFromButtonName(const std::string& name);

    /// The level most recently started from here, or tapped while locked (0 at first).
    [[nodiscard]] int chosen() const { return chosenLevel; }
    /// The stamina clock copy: tl, countmin, countsec, cmin, csec.
    [[nodiscard]] const StaminaClock& clockCopy() const { return clock; }

    /// Level `n`'s button (1..48), held by its page.
    [[nodiscard]] vmq::Button* levelButton(int n) const {
        return levelButtons[levelplay::levelSlot(n)];
    }
    /// The star sprites under level `n` (1..48): three while it is open, none while locked.
    [[nodiscard]] const std::vector<vmq::RefPtr<vmq::Sprite>>& starsUnder(int n) const {
        return starSprites[levelplay::levelSlot(n)];
    }

    /// The labels, the heart icon, the pages, the dots and the top bar, to look at and press
    /// (layout checks, tests). The layer and its layout own them.
    struct Widgets {
        vmq::Label* countdownLabel = nullptr;
        vmq::Label* roseLabel = nullptr;
        vmq::Sprite* heartIcon = nullptr;
        vmq::PageView* pageView = nullptr;
        /// The chapters' four page dots, then the player's levels' page dot.
        std::array<vmq::Sprite*, levelplay::kChapterCount + 1> pageDots{};
        selectSceneLayer* topBar = nullptr;
        MyLevelsPage* myLevelsPage = nullptr;
    };
    [[nodiscard]] Widgets widgets() const;

  private:
    vmq::RefPtr<vmq::Label> countdownLabel;
    vmq::RefPtr<vmq::Label> roseLabel;
    vmq::RefPtr<vmq::Sprite> heartIcon;
    StaminaClock clock;
    vmq::PageView* pageView = nullptr;       ///< held by the layout
    std::vector<vmq::Button*> levelButtons;  ///< level n at n − 1, held by their pages
    int chosenLevel = 0;
    LevelDigits open{};
    LevelDigits stars{};
    vmq::RefPtr<selectSceneLayer> topBar;
    /// The star sprites shown under each level, so a refresh replaces them.
    std::array<std::vector<vmq::RefPtr<vmq::Sprite>>, levelplay::kLevelCount> starSprites;
    /// The chapters' four page dots, then the player's levels' page dot.
    std::array<vmq::Sprite*, levelplay::kChapterCount + 1> pageDots{};
    /// The page the dots showed last frame (-1 before the first): a change is a page turn.
    int dotsPage = -1;
    /// The page after chapter 4: the player's own levels.
    vmq::RefPtr<MyLevelsPage> myLevelsPage;
    vmq::RefPtr<vmq::EventListenerKeyboard> keys;

    void addLevelNumber(vmq::Button* button, int n);
    void onKeyPressed(vmq::KeyCode key);
    [[nodiscard]] bool panelOpen() const;
    void refreshPageDots();
    void addMyLevelsPage();
    void showRoses();
    void showClockText(const std::string& text);
};
