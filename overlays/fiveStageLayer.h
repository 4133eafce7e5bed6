#pragma once
// fiveStageLayer: the chapter board. Opened by the win board's next button after levels 12,
// 24, 36 and 48, it drops one screen down over the win board and shows the chapter's story
// with one button. The button leaves the level: after chapters 1 to 3 back to the level
// select, which turns to the next chapter; after chapter 4 two scenes down to the title.
// It swallows every touch; the leave step runs once however often the button is tapped.
//
//   auto chapter = fiveStageLayer::create(12);
//   chapter->setPosition(win->getPosition().x, win->getPosition().y + H);
//   chapter->initspr();
//   levelScene->addChild(chapter);

#include "engine/base/Ref.h"
#include "engine/input/Touch.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

class fiveStageLayer : public vmq::LayerColor {
  public:
    static constexpr const char* kSheet = "fiveStage/QZRT_XM_TGMB.plist";

    /// Builds the dim, the board and the title of the board after `level`'s win. Null when the
    /// colour layer cannot be set up.
    [[nodiscard]] static vmq::RefPtr<fiveStageLayer> create(int level);

    explicit fiveStageLayer(int forLevel) : level(forLevel) {}
    bool init() override;

    /// Builds the chapter's button, text and story, the touch handling and the slide-in (one
    /// visible height down over 0.15 s).
    void initspr();

    /// Leaves the level for the level select (levels 12, 24, 36) or the title (any other).
    void leave();

    /// The level whose win board opened this one.
    [[nodiscard]] int shownLevel() const { return level; }
    /// The button was pressed: later taps do nothing.
    [[nodiscard]] bool wasPressed() const { return pressed; }

    /// The board's pictures, to look at and press (layout checks, tests); null before they are
    /// built. The board owns them.
    struct Widgets {
        vmq::Sprite* title = nullptr;
        vmq::Sprite* board = nullptr;
        vmq::Sprite* button = nullptr;
        vmq::Sprite* text = nullptr;
        vmq::Sprite* story = nullptr;
    };
    [[nodiscard]] Widgets widgets() const {
        return {title.get(), board.get(), button.get(), text.get(), story.get()};
    }

  private:
    bool onTouchBegan(const vmq::Touch& touch);

    const int level;
    vmq::RefPtr<vmq::Sprite> title;
    vmq::RefPtr<vmq::Sprite> board;
    vmq::RefPtr<vmq::Sprite> button;
    vmq::RefPtr<vmq::Sprite> text;
    vmq::RefPtr<vmq::Sprite> story;
    bool pressed = false;
};
