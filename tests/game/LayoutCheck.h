#pragma once
// What the layout checks of the menus and the panels share: the on-screen box helpers, the
// size of the game's board frames, and the walk that finds a text touching the border of the
// pill or board it is written on, or a column of counts out of line.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/asset/SpriteFrame.h"
#include "engine/asset/Texture.h"
#include "engine/base/Math.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/DrawnBox.h"
#include "engine/ui/Button.h"

namespace layoutcheck {

using vmq::testing::boxesCross;
using vmq::testing::boxInside;
using vmq::testing::describeBox;
using vmq::testing::drawnBox;

/// The inside of a board picture's visible box: its frame (and drop shadow) is about 8 points
/// wide at the sides and top and 11 at the bottom, where the shadow is.
[[nodiscard]] inline vmq::Rect insideFrame(const vmq::Rect& b) {
    return {b.minX() + 8, b.minY() + 11, b.size.width - 16, b.size.height - 19};
}

/// The visible bitmap-font labels and buttons (menu items, layout buttons) under `root`.
struct TextsAndButtons {
    std::vector<const vmq::Node*> texts, buttons;
};

inline void collect(const vmq::Node* node, TextsAndButtons& out) {
    if (!node->isVisible()) return;
    if (dynamic_cast<const vmq::Label*>(node) &&
        !dynamic_cast<const vmq::Label*>(node)->getString().empty()) {
        out.texts.push_back(node);
    }
    if (dynamic_cast<const vmq::MenuItem*>(node) || dynamic_cast<const vmq::Button*>(node)) {
        out.buttons.push_back(node);
        return;  // a button's own pictures are the button
    }
    for (const auto& child : node->children()) collect(child.get(), out);
}

/// Every visible label under `root` lies inside `area` and crosses no other label and no
/// button; `what` names the screen in failures.
inline void expectTextsFit(const vmq::Node* root, const vmq::Rect& area, const std::string& what) {
    TextsAndButtons found;
    collect(root, found);
    EXPECT_FALSE(found.texts.empty()) << what << ": no text found";
    for (size_t i = 0; i < found.texts.size(); ++i) {
        const vmq::Rect a = drawnBox(found.texts[i]);
        const std::string name =
            "\"" + static_cast<const vmq::Label*>(found.texts[i])->getString() + "\"";
        EXPECT_TRUE(boxInside(a, area))
            << what << ": " << name << " " << describeBox(a) << " leaves " << describeBox(area);
        for (size_t j = i + 1; j < found.texts.size(); ++j) {
            EXPECT_FALSE(boxesCross(a, drawnBox(found.texts[j])))
                << what << ": " << name << " crosses \""
                << static_cast<const vmq::Label*>(found.texts[j])->getString() << "\"";
        }
        for (const vmq::Node* b : found.buttons) {
            EXPECT_FALSE(boxesCross(a, drawnBox(b)))
                << what << ": " << name << " " << describeBox(a) << " crosses a button "
                << describeBox(drawnBox(b));
        }
    }
}

/// The open area of the picture `pill` around the screen point `at`: from `at` out along its
/// row and its column up to the first pixel of an outline or border (markedly darker than the
/// pixel at `at`: the dark outline, a board's inner rim, an icon's edge) or a clear pixel. A
/// zero box at `at` when `at` is not on the pill's visible pixels.
[[nodiscard]] inline vmq::Rect openAreaAround(const vmq::Node* pill, vmq::Vec2 at) {
    const auto* sprite = dynamic_cast<const vmq::Sprite*>(pill);
    const vmq::RefPtr<vmq::SpriteFrame> frame = sprite ? sprite->getSpriteFrame() : nullptr;
    SDL_Surface* surface = frame && frame->getTexture() ? frame->getTexture()->surface() : nullptr;
    const vmq::Rect none{at.x, at.y, 0, 0};
    if (!surface || frame->isRotated() || surface->format->BytesPerPixel != 4) return none;
    const vmq::Rect r = frame->getRect();
    const vmq::Size original = frame->getOriginalSize();
    const float left = (original.width - r.size.width) / 2 + frame->getOffset().x;
    const float bottom = (original.height - r.size.height) / 2 + frame->getOffset().y;
    const int rw = int(r.size.width), rh = int(r.size.height);
    const vmq::Vec2 local = pill->getWorldToNodeTransform().apply(at);
    const int px = int(std::floor(local.x - left));
    const int py = rh - 1 - int(std::floor(local.y - bottom));
    if (px < 0 || py < 0 || px >= rw || py >= rh) return none;
    SDL_LockSurface(surface);
    auto pixel = [&](int x, int y) {
        const auto* row = static_cast<const uint8_t*>(surface->pixels) +
                          size_t(int(r.minY()) + y) * size_t(surface->pitch);
        uint8_t cr, cg, cb, ca;
        SDL_GetRGBA(reinterpret_cast<const uint32_t*>(row)[int(r.minX()) + x], surface->format, &cr,
                    &cg, &cb, &ca);
        return std::pair{0.299f * cr + 0.587f * cg + 0.114f * cb, int(ca)};
    };
    // Plain locals rather than a structured binding: the lambda below captures them, and
    // clang 14 cannot capture bindings.
    const auto [here, hereAlpha] = pixel(px, py);
    const float lit = here;
    const int alpha = hereAlpha;
    auto open = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= rw || y >= rh) return false;
        const auto [l, a] = pixel(x, y);
        return a >= 128 && l >= lit * 0.7f;
    };
    vmq::Rect found = none;
    if (alpha >= 128) {
        int x0 = px, x1 = px, y0 = py, y1 = py;
        while (open(x0 - 1, py)) --x0;
        while (open(x1 + 1, py)) ++x1;
        while (open(px, y0 - 1)) --y0;
        while (open(px, y1 + 1)) ++y1;
        // Back to the node's content space (y up), then to the screen.
        const vmq::AffineTransform t = pill->getNodeToWorldTransform();
        const vmq::Vec2 a = t.apply({left + float(x0), bottom + float(rh - 1 - y1)});
        const vmq::Vec2 b = t.apply({left + float(x1 + 1), bottom + float(rh - y0)});
        found = {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                 std::fabs(b.y - a.y)};
    }
    SDL_UnlockSurface(surface);
    return found;
}

/// A visible label under a root, with the picture it is written on.
struct TextOnPicture {
    const vmq::Label* text;
    const vmq::Node* picture;  ///< null when the text is on no picture
};

inline void collectPictures(const vmq::Node* node, std::vector<const vmq::Node*>& labels,
                            std::vector<const vmq::Node*>& pictures) {
    if (!node->isVisible()) return;
    if (const auto* l = dynamic_cast<const vmq::Label*>(node)) {
        if (l->glyphCount() > 0) labels.push_back(node);
    } else if (dynamic_cast<const vmq::Sprite*>(node)) {
        pictures.push_back(node);
    }
    for (const auto& child : node->children()) collectPictures(child.get(), labels, pictures);
}

/// Every visible label under `root` with the smallest picture under `root` whose visible
/// pixels hold the label's middle.
[[nodiscard]] inline std::vector<TextOnPicture> textsOnPictures(const vmq::Node* root) {
    std::vector<const vmq::Node*> labels, pictures;
    collectPictures(root, labels, pictures);
    std::vector<TextOnPicture> out;
    for (const vmq::Node* l : labels) {
        const vmq::Rect box = drawnBox(l);
        const vmq::Vec2 mid{box.midX(), box.midY()};
        const vmq::Node* best = nullptr;
        float area = 0;
        for (const vmq::Node* p : pictures) {
            const vmq::Rect pb = drawnBox(p);
            if (!pb.containsPoint(mid) || openAreaAround(p, mid).size.width <= 0) continue;
            const float a = pb.size.width * pb.size.height;
            if (!best || a < area) best = p, area = a;
        }
        out.push_back({static_cast<const vmq::Label*>(l), best});
    }
    return out;
}

/// No visible text under `root` touches the outline or border of the pill, button or board it
/// is written on: its glyphs keep `margin` points inside the open area around their middle.
/// And texts written on pills of one size share a horizontal alignment (their left edges,
/// middles or right edges agree within a point), as a column of counts does. `what` names the
/// screen in failures.
inline void expectTextsClearOfBorders(const vmq::Node* root, const std::string& what,
                                      float margin = 0.5f) {
    const std::vector<TextOnPicture> found = textsOnPictures(root);
    EXPECT_FALSE(found.empty()) << what << ": no text found";
    for (const TextOnPicture& t : found) {
        const std::string name = "\"" + t.text->getString() + "\"";
        if (!t.picture) {
            ADD_FAILURE() << what << ": " << name << " is written on no picture";
            continue;
        }
        const vmq::Rect box = drawnBox(t.text);
        const vmq::Rect open = openAreaAround(t.picture, {box.midX(), box.midY()});
        const vmq::Rect inside{open.minX() + margin, open.minY() + margin,
                               open.size.width - 2 * margin, open.size.height - 2 * margin};
        EXPECT_TRUE(boxInside(box, inside)) << what << ": " << name << " " << describeBox(box)
                                            << " touches the border around " << describeBox(open);
    }
    for (size_t i = 0; i < found.size(); ++i) {
        for (size_t j = i + 1; j < found.size(); ++j) {
            if (!found[i].picture || !found[j].picture || found[i].picture == found[j].picture) {
                continue;
            }
            const vmq::Rect pa = drawnBox(found[i].picture), pb = drawnBox(found[j].picture);
            if (std::fabs(pa.size.width - pb.size.width) > 0.5f ||
                std::fabs(pa.size.height - pb.size.height) > 0.5f ||
                std::fabs(pa.midX() - pb.midX()) > 0.5f) {
                continue;  // not a column of like pills
            }
            const vmq::Rect a = drawnBox(found[i].text), b = drawnBox(found[j].text);
            const bool left = std::fabs((a.minX() - pa.minX()) - (b.minX() - pb.minX())) <= 1;
            const bool mid = std::fabs((a.midX() - pa.midX()) - (b.midX() - pb.midX())) <= 1;
            const bool right = std::fabs((a.maxX() - pa.maxX()) - (b.maxX() - pb.maxX())) <= 1;
            EXPECT_TRUE(left || mid || right)
                << what << ": \"" << found[i].text->getString() << "\" and \""
                << found[j].text->getString() << "\" sit on like pills but are not aligned";
        }
    }
}

/// The pictures of one banner line (words and digits) are centred on `middle` within a point
/// and stand on one baseline within a point.
inline void expectBannerCentred(const std::vector<const vmq::Node*>& parts, float middle,
                                const std::string& what) {
    ASSERT_FALSE(parts.empty());
    vmq::Rect all = drawnBox(parts[0]);
    float low = all.minY(), high = all.minY();
    for (const vmq::Node* p : parts) {
        const vmq::Rect b = drawnBox(p);
        const float x0 = std::min(all.minX(), b.minX()), x1 = std::max(all.maxX(), b.maxX());
        const float y0 = std::min(all.minY(), b.minY()), y1 = std::max(all.maxY(), b.maxY());
        all = {x0, y0, x1 - x0, y1 - y0};
        low = std::min(low, b.minY());
        high = std::max(high, b.minY());
    }
    EXPECT_NEAR(all.midX(), middle, 1.0f)
        << what << ": the line " << describeBox(all) << " is off the middle " << middle;
    EXPECT_LE(high - low, 1.0f) << what << ": its pictures stand on baselines " << low << " to "
                                << high;
}

}  // namespace layoutcheck
