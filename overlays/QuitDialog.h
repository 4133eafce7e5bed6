#pragma once
// QuitDialog: the desktop host's question before it ends the game on the back key — "Quit
// vmqotl?" with "Quit" and "Keep playing" on a small board over a dimmed screen. The director
// is paused while it shows, so everything stands where it was; "Keep playing" takes it away and
// leaves the director as it found it (a game paused under it stays paused). The back key while
// it shows means "Keep playing", as a phone's back key closes a dialog.
//
//   QuitDialog::toggle([] { vmq::Director::instance().end(); });   // the back key's request
//
// It is added to the running scene above everything in it and swallows every touch meant for
// what lies under it. One at a time. Main thread only.

#include <functional>

#include "engine/base/Ref.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItemSprite.h"

class QuitDialog : public vmq::LayerColor {
  public:
    static constexpr const char* kTitle = "Quit vmqotl?";
    static constexpr const char* kQuit = "Quit";
    static constexpr const char* kKeepPlaying = "Keep playing";
    /// The letter font of the texts.
    static constexpr const char* kFont = "fonts/dialog.fnt";
    /// Scale the font is drawn at.
    static constexpr float kTextScale = 0.3f;
    /// Above every panel a screen adds.
    static constexpr int kZ = 1 << 20;

    /// Shows the dialog over the running scene, or, when one shows, closes it as "Keep
    /// playing" does. `quit` runs when the player chooses "Quit". With no running scene `quit`
    /// runs at once. Returns the dialog now showing, or null.
    static QuitDialog* toggle(std::function<void()> quit);
    /// The dialog showing over the running scene, or null.
    [[nodiscard]] static QuitDialog* showing();

    QuitDialog() = default;
    bool init() override;

    /// Takes the dialog away; the director runs again unless it was paused before.
    void keepPlaying();
    /// Runs the quit action (the dialog stays until the game ends).
    void quit();

    /// The dialog's board, text and buttons, to look at and press (tests). It owns them.
    struct Widgets {
        vmq::Node* board = nullptr;  ///< 340 × 130 points; its children are laid out on it
        vmq::Label* title = nullptr;
        vmq::MenuItemSprite* quitButton = nullptr;
        vmq::MenuItemSprite* keepButton = nullptr;
    };
    [[nodiscard]] Widgets widgets() const {
        return {board.get(), title.get(), quitButton.get(), keepButton.get()};
    }

  private:
    vmq::RefPtr<vmq::Node> board;
    vmq::RefPtr<vmq::Label> title;
    vmq::RefPtr<vmq::MenuItemSprite> quitButton;
    vmq::RefPtr<vmq::MenuItemSprite> keepButton;

    [[nodiscard]] vmq::RefPtr<vmq::MenuItemSprite> button(const char* text, const char* picture,
                                                          void (QuitDialog::*act)());

    std::function<void()> quit_;
    bool wasPaused_ = false;
    bool closed_ = false;
};
