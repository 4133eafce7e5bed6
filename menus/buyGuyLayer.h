#pragma once
// The shop's character tab: three character buttons in a scroll view (from the layout
// "buyGuysLayer.csb"), the chosen one replaced by a marker. An owned character is chosen with a
// press; an unowned one is bought for 1000 roses (a second press then chooses it), and shows
// greyed while fewer roses are held; a refused or accepted purchase is shown as rosefeedback
// shows it. Ownership is
// saved in "juese" (6 slots, '1' owned), the choice in "jueseIndex" (1, 2 or 4).
//
//   auto tab = buyGuyLayer::create();
//   shop->addChild(tab, 3);
//   tab->initmoveLong(distance);   // slides in with the shop's board

#include <array>
#include <cassert>
#include <cstddef>

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

class buyGuyLayer : public vmq::Layer {
  public:
    static constexpr const char* kLayout = "buyGuysLayer.csb";
    /// Roses a character costs.
    static constexpr int kPrice = 1000;
    static constexpr float kSlideTime = 0.15f;

    /// Builds the tab; null when the base layer or the layout cannot be set up.
    [[nodiscard]] static vmq::RefPtr<buyGuyLayer> create();

    buyGuyLayer() = default;
    bool init() override;

    /// Stores the slide distance (points) and slides the tab in from that far above.
    void initmoveLong(float distance);
    void moveDown();
    void moveUp();
    /// Reads "juese" (default "100000") into `owned`.
    void loaddata();
    /// Writes `owned` back to "juese" (6 characters).
    void savedata();

    /// Makes character 1, 2 or 4 the chosen one: its button gives way to the marker.
    void choose(int character);
    /// Buys character 2 or 4 when at least 1000 roses are held; returns whether it did.
    bool buy(int character);
    /// The press on the button of character 1, 2 or 4.
    void pressCharacter(int character);
    /// Greys the unowned characters while fewer than 1000 roses are held, shows the others in
    /// full colour.
    void showAffordability();
    /// Whether the character's slot holds exactly 1.
    [[nodiscard]] bool isOwned(int character) const { return owned[slotOf(character)] == 1; }

    /// True when a character was bought since the last call (the shop then shows the new rose
    /// count); the call clears it.
    [[nodiscard]] bool takeBought();

    /// The layout's root, the three character buttons and the chosen marker, to look at and
    /// press (layout checks, tests). The tab and its layout own them.
    struct Widgets {
        vmq::Node* root = nullptr;
        vmq::ScrollView* scroll = nullptr;
        vmq::Button* zkBtn = nullptr;
        vmq::Button* bfxBtn = nullptr;
        vmq::Button* szjBtn = nullptr;
        vmq::Sprite* marker = nullptr;
    };
    [[nodiscard]] Widgets widgets() const {
        return {root.get(), scroll, zkBtn, bfxBtn, szjBtn, marker.get()};
    }

  private:
    /// Character n (1 to 6) keeps its flag in `owned[n - 1]`.
    [[nodiscard]] static std::size_t slotOf(int character) {
        assert(character >= 1 && character <= 6);
        return static_cast<std::size_t>(character - 1);
    }
    [[nodiscard]] vmq::Button* buttonOf(int character) const;
    void showOwned(int character);
    void checkOwnership();

    float moveLong = 0;
    std::array<int, 6> owned{};
    vmq::RefPtr<vmq::Node> root;
    vmq::ScrollView* scroll = nullptr;  ///< held by the layout, as the buttons are
    vmq::Button* zkBtn = nullptr;
    vmq::Button* bfxBtn = nullptr;
    vmq::Button* szjBtn = nullptr;
    vmq::RefPtr<vmq::Sprite> marker;
    bool boughtSinceCheck = false;
};
