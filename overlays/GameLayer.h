#pragma once
// GameLayer: the heads-up display above the level-play layer. Along the top edge: the saved
// roses, the hearts with the next-heart countdown (in extreme mode instead the number of the
// level in the current run), the roses of this level collected out of those placed, and the
// pause button. It has no touch handling of its own: the level layer hit-tests pauseButton,
// heartCounter and roseCounter.
//
// It runs the stamina clock once a second (its copy is `clock`), and refreshes the level-rose
// numbers every frame. Built with the level scene, destroyed with it; it never rebuilds nodes.
//
//   auto hud = GameLayer::create();   // reads the store, schedules "GameLayer" and the clock
//   scene->addChild(hud, 1);

#include <functional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "stamina/StaminaClock.h"

class GameLayer : public vmq::Layer {
  public:
    /// Sprite-sheet with the heart frames and the rose separator.
    static constexpr const char* kSheet = "res/image/JSBM/QZRT_XM_JSMB.plist";
    static constexpr const char* kSheetTexture = "res/image/JSBM/QZRT_XM_JSMB.png";
    /// Bitmap font of every number on the HUD.
    static constexpr const char* kFont = "num/numBlack.fnt";

    /// Builds and sets up the HUD (reads "maximum", "meigui", the stamina keys); null when the
    /// layer cannot be set up.
    [[nodiscard]] static vmq::RefPtr<GameLayer> create();

    GameLayer();
    bool init() override;

    /// The once-a-second clock tick: bought-heart requests, roses, countdown and hearts.
    void countdown(float dt);
    /// Loads the clock with credit for the time away; a short partial credit shows 5 hearts.
    void readdata();
    /// Full save of the clock copy.
    void savedate();
    /// What the player must see under the HUD, as screen boxes (design points), asked for each
    /// frame: the level gives the character, its roses and its goal window. A counter that covers
    /// one of them fades, with what is written on it, to `kSeeThrough` within a few frames, and
    /// back when it is clear. Drawing only: the counters answer taps as before.
    void watchUnder(std::function<std::vector<vmq::Rect>()> boxes) { watched_ = std::move(boxes); }
    /// The counters' opacity over something the player must see (of 255).
    static constexpr uint8_t kSeeThrough = 80;

    /// Shows `clock.tl` hearts (creates the hearts picture on the first call; hides it below 0).
    void refreshTL();

    /// The HUD's nodes, to look at and press (the level's taps, layout checks, tests); all
    /// children of this layer, null when the mode does not show them. The HUD owns them.
    struct Widgets {
        vmq::Sprite* pauseButton = nullptr;
        vmq::Sprite* heartCounter = nullptr;  ///< normal mode only
        vmq::Sprite* roseCounter = nullptr;
        vmq::Label* clockLabel = nullptr;  ///< normal mode only
        vmq::Label* roseLabel = nullptr;
        vmq::Label* levelRoseLabel = nullptr;
        vmq::Label* levelRoseTotalLabel = nullptr;
        vmq::Sprite* heartSprite = nullptr;  ///< made by the first refreshTL (normal mode)
        vmq::Sprite* roseSlash = nullptr;
        vmq::Sprite* levelRoseCounter = nullptr;  ///< the pill under this level's rose counts
        vmq::Sprite* runCounter = nullptr;        ///< extreme mode only
        vmq::Label* runNumber = nullptr;          ///< extreme mode only
    };
    [[nodiscard]] Widgets widgets() const;

    /// The stamina clock copy: tl, countmin, countsec, cmin, csec.
    [[nodiscard]] const StaminaClock& clockCopy() const { return clock; }

  private:
    vmq::RefPtr<vmq::Sprite> pauseButton;
    vmq::RefPtr<vmq::Sprite> heartCounter;
    vmq::RefPtr<vmq::Sprite> roseCounter;
    vmq::RefPtr<vmq::Label> clockLabel;
    vmq::RefPtr<vmq::Label> roseLabel;
    vmq::RefPtr<vmq::Label> levelRoseLabel;
    vmq::RefPtr<vmq::Label> levelRoseTotalLabel;
    vmq::RefPtr<vmq::Sprite> heartSprite;
    vmq::RefPtr<vmq::Sprite> roseSlash;
    vmq::RefPtr<vmq::Sprite> levelRoseCounter;
    vmq::RefPtr<vmq::Sprite> runCounter;
    vmq::RefPtr<vmq::Label> runNumber;

    StaminaClock clock;
    /// The next clock tick is the first: it reloads the remaining time from the store.
    bool firstTick = false;
    /// Read from "maximum" at set-up.
    bool extreme = false;

    void layoutTopRow();
    /// Fades each counter (its pill and what is written on it) over a watched box, `dt` the
    /// frame's seconds.
    void fadeCounters(float dt);
    std::function<std::vector<vmq::Rect>()> watched_;
    void showRoses();
    void showClock(const std::string& text);
    void handleRequest();
};
