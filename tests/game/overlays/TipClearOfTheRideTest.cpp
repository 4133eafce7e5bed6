// Level 1's hint never covers the ride: while it shows (pulsing between 0.5 and 0.7) and the
// ring carries the character all the way round, no visible pixel of the hint falls on the
// character's visible box. Measured on the real level file and the real hint picture.

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "core/SceneNavigator.h"
#include "engine/asset/FileUtils.h"
#include "engine/asset/SpriteFrame.h"
#include "engine/asset/Texture.h"
#include "engine/testing/DrawnBox.h"
#include "level/GameFunc.h"
#include "level/LevelScenes.h"
#include "overlays/GameLayer.h"
#include "overlays/GamePause.h"
#include "overlays/tipLayer.h"
#include "tests/kit/overlays/PanelTestKit.h"

using paneltest::BoardTest;

namespace {

/// Visible pixels of `sprite`'s picture (alpha above 16) inside `world`, a box on screen.
int visiblePixelsIn(const vmq::Sprite* sprite, const vmq::Rect& world) {
    SDL_Surface* s = sprite->getTexture() ? sprite->getTexture()->surface() : nullptr;
    if (!s) return 0;
    const vmq::AffineTransform toLocal = sprite->getWorldToNodeTransform();
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const vmq::Vec2 c : {vmq::Vec2{world.minX(), world.minY()},
                              {world.maxX(), world.minY()},
                              {world.minX(), world.maxY()},
                              {world.maxX(), world.maxY()}}) {
        const vmq::Vec2 p = toLocal.apply(c);
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    // Content space has y up; the picture's rows run down from its top.
    const auto h = static_cast<float>(s->h);
    const int px0 = std::max(0, static_cast<int>(std::floor(x0))),
              px1 = std::min(s->w - 1, static_cast<int>(x1));
    const int row0 = std::max(0, static_cast<int>(std::floor(h - y1))),
              row1 = std::min(s->h - 1, static_cast<int>(h - y0));
    int hits = 0;
    SDL_LockSurface(s);
    for (int r = row0; r <= row1; ++r) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                            r * s->pitch);
        for (int c = px0; c <= px1; ++c) {
            uint8_t cr, cg, cb, ca;
            SDL_GetRGBA(row[c], s->format, &cr, &cg, &cb, &ca);
            hits += ca > 16;
        }
    }
    SDL_UnlockSurface(s);
    return hits;
}

}  // namespace

class TipClearOfTheRide : public BoardTest {};

TEST_F(TipClearOfTheRide, TheHintNeverCoversTheRidingCharacter) {
    auto screen = vmq::Scene::create();
    app.run(screen);
    vmq::FileUtils::instance().addSearchPath("res");
    vmq::RefPtr<vmq::Scene> scene = SceneNavigator::buildLevelScene(1);
    ASSERT_NE(scene, nullptr);
    app.run(scene);
    GameFunc* level = levelLayerOf(app.scene());
    for (int f = 0; f < 6 * 60 && level->state().flying; ++f) app.frames(1);
    ASSERT_FALSE(level->state().flying) << "the character never landed";
    app.frames(1);
    auto* tip = dynamic_cast<tipLayer*>(scene->getChildByTag(GameFunc::kTipTag));
    ASSERT_NE(tip, nullptr);

    // Ride for 8 s (past a full turn of the ring) while the hint pulses, pausing and going on
    // half way, as a player reading the hint might.
    int covered = 0, frames = 0;
    float smallest = 1, largest = 0;
    for (int f = 0; f < 8 * 60; ++f, ++frames) {
        if (f == 4 * 60) {
            GameLayer* hud = nullptr;
            for (vmq::Node* n : scene->children()) {
                if (auto* h = dynamic_cast<GameLayer*>(n)) hud = h;
            }
            ASSERT_NE(hud, nullptr);
            tapOn(hud->widgets().pauseButton);
            app.advance(0.5);
            vmq::Node* goOn = app.find(GamePause::kContinueName);
            ASSERT_NE(goOn, nullptr) << "no pause panel";
            tapOn(goOn);
            app.advance(0.5);
            ASSERT_EQ(scene->getChildByTag(GameFunc::kTipTag), tip) << "the pause took the hint";
        }
        app.frames(1);
        ASSERT_FALSE(level->state().flying);
        smallest = std::min(smallest, tip->hintPicture()->getScale());
        largest = std::max(largest, tip->hintPicture()->getScale());
        const vmq::Rect rider = vmq::testing::drawnBox(level->state().player.get());
        if (visiblePixelsIn(tip->hintPicture(), rider) > 0) {
            if (covered++ == 0) {
                ADD_FAILURE() << "at " << f / 60.0 << " s (scale " << tip->hintPicture()->getScale()
                              << ") the hint covers the character at "
                              << vmq::testing::describeBox(rider);
            }
        }
    }
    EXPECT_EQ(covered, 0) << "frames of " << frames << " with the character covered";
    EXPECT_LT(smallest, 0.52f);
    EXPECT_GT(largest, 0.68f);
}
