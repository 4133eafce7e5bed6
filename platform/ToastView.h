#pragma once
// ToastView: the desktop host's toasts in the window — a short line on a small board in the
// panels' colours near the bottom of the screen, for a few seconds, over whatever scene runs
// (it follows the game from one scene to the next). It takes no touches: play goes on under
// it. Several toasts show one after another; one already waiting is not queued twice.
//
//   ToastView::show("Disk full - progress kept, saved when there is room");
//
// Main thread only. The queue is driven by the director's scheduler, so it moves with the
// game's frames (and waits while the director is paused).

#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"

class ToastView : public vmq::LayerColor {
  public:
    /// How long one toast stays, in game seconds.
    static constexpr float kSeconds = 3.5f;
    /// Above every panel, under the quit question.
    static constexpr int kZ = (1 << 20) - 1;
    /// The letter font and the scale it is drawn at (smaller when the text is long).
    static constexpr const char* kFont = "fonts/dialog.fnt";
    static constexpr float kTextScale = 0.2f;

    /// Queues `text` to be shown (an empty text is ignored).
    static void show(const std::string& text);
    /// The toast on screen now, or null.
    [[nodiscard]] static ToastView* showing();
    /// Forgets every queued toast and takes the one showing away (tests, shutdown).
    static void clear();

    /// A board for `text` (use show(); public for makeRef).
    bool initWithText(const std::string& text);

    /// The line of text on the board.
    [[nodiscard]] vmq::Label* textLabel() const { return label.get(); }

  private:
    vmq::RefPtr<vmq::Label> label;
};
