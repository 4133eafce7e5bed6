#pragma once
// The level select's page after chapter 4: the player's own levels (core/MyLevels.h) as level
// buttons in the chapters' grid, each in its chapter's picture with its number and best stars,
// and two buttons to make a new level and to paste a level code. Tapping a level plays it (no
// heart is spent on one's own levels); holding it for kHoldToEdit seconds opens it in the
// editor instead. The ten newest levels are shown first; with more, the arrows beside the
// title page through the older ones, ten at a time.
//
//   auto page = MyLevelsPage::create(pageView->getContentSize(), slots, 0.4f);
//   pageView->addPage(page);
//   page->refresh();   // after a level returns, for new stars and levels

#include <array>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"

class MyLevelsPage : public vmq::Panel {
  public:
    /// Button places of the grid (the chapters' twelve, in order): ten levels, then the new
    /// and paste buttons.
    static constexpr int kSlots = 12;
    static constexpr int kLevelSlots = kSlots - 2;
    /// Seconds a level button is held to edit the level instead of playing it.
    static constexpr float kHoldToEdit = 0.6f;

    /// A page of `size` with its buttons at `slots` (page points), drawn at `buttonScale` like
    /// the chapters' buttons. Lists the levels at once.
    [[nodiscard]] static vmq::RefPtr<MyLevelsPage> create(
        vmq::Size size, const std::array<vmq::Vec2, kSlots>& slots, float buttonScale);

    /// Lists the levels again (stars, new levels).
    void refresh();

    /// The level buttons shown, newest last (for tests).
    [[nodiscard]] const std::vector<vmq::RefPtr<vmq::Button>>& levelButtons() const {
        return levelButtons_;
    }
    [[nodiscard]] vmq::Button* newButton() const { return newButton_.get(); }
    [[nodiscard]] vmq::Button* pasteButton() const { return pasteButton_.get(); }
    /// The arrows to the ten older and the ten newer levels (shown only when there are some).
    [[nodiscard]] vmq::Button* olderButton() const { return olderButton_.get(); }
    [[nodiscard]] vmq::Button* newerButton() const { return newerButton_.get(); }
    /// Which ten are shown: 0 the newest, 1 the ten before them, ...
    [[nodiscard]] int shelfPage() const { return shelfPage_; }
    /// Shows the ten of `page` (brought into the pages there are).
    void showShelfPage(int page);

  private:
    void build(const std::array<vmq::Vec2, kSlots>& slots);
    /// Every frame: times the level button held down, and opens its level to edit.
    void watchHolds(float dt);

    std::array<vmq::Vec2, kSlots> slots_{};
    float buttonScale_ = 1;
    std::vector<vmq::RefPtr<vmq::Button>> levelButtons_;
    std::vector<vmq::RefPtr<vmq::Node>> decorations_;  ///< numbers and stars of the levels
    vmq::RefPtr<vmq::Button> newButton_;
    vmq::RefPtr<vmq::Button> pasteButton_;
    vmq::RefPtr<vmq::Button> olderButton_;
    vmq::RefPtr<vmq::Button> newerButton_;
    vmq::RefPtr<vmq::Label> rangeLabel_;  ///< "11-20 of 34" while there is more than one page
    int shelfPage_ = 0;
    float held_ = 0;       ///< seconds the button under the finger has been held
    std::string heldFor_;  ///< the level a hold has opened: its release plays nothing
};
