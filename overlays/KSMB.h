#pragma once
// KSMB: the level start panel. Over the dimmed level a board drops from the top edge in 0.2 s
// showing "LEVEL n", its arm swings open and shut (0.4 s to 0.7 s), and 1.2 s after it was built
// the panel removes itself and shows the character on its start window. Decorative only: no
// buttons, no touch handling (taps reach the level beneath), nothing saved.
//
//   scene->addChild(KSMB::create(level->player, level->stage));
//
// The character sprite is not owned (the level layer owns it); a character gone by the close is
// skipped.

#include "engine/base/Ref.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

class KSMB : public vmq::LayerColor {
  public:
    static constexpr const char* kSheet = "res/image/KSMB/QZRT_XM_KSMB.plist";
    /// Seconds from creation to the close.
    static constexpr float kLife = 1.2f;

    /// Builds the panel for level `stage` (1..48) and starts every action; the panel reveals
    /// `player` when it closes. Null when the colour layer cannot be set up.
    [[nodiscard]] static vmq::RefPtr<KSMB> create(vmq::Sprite* player, int stage);

    KSMB() = default;

    /// The board, the two words, the digits and the arm (null before create).
    vmq::Sprite* board() const { return board_; }
    vmq::Sprite* arm() const { return arm_; }

  private:
    bool setUp(vmq::Sprite* player, int stage);
    void close();

    vmq::Sprite* board_ = nullptr;
    vmq::Sprite* arm_ = nullptr;
    vmq::Weak<vmq::Sprite> player_;
};
