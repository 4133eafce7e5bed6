#include "tools/levelcheck/HudCover.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <fmt/format.h>

#include "engine/asset/TmxMapNode.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "level/GameFunc.h"
#include "overlays/GameLayer.h"
#include "tools/levelcheck/LevelProbe.h"

namespace {

bool meets(const vmq::Rect& a, const vmq::Rect& b) {
    return a.minX() < b.maxX() && a.maxX() > b.minX() && a.minY() < b.maxY() && a.maxY() > b.minY();
}

/// What a node of the level is, for the message.
std::string kindOf(const GameFunc& level, const vmq::Node* n) {
    const auto in = [n](const std::vector<vmq::RefPtr<vmq::Sprite>>& list) {
        return std::any_of(list.begin(), list.end(), [n](const auto& s) { return s.get() == n; });
    };
    if (n == level.state().targetWindow.get()) return "goal";
    const std::pair<const std::vector<vmq::RefPtr<vmq::Sprite>>*, const char*> lists[] = {
        {&level.state().normalRings, "normal ring"},
        {&level.state().fixedRings, "fixed ring"},
        {&level.state().randomRings, "random ring"},
        {&level.state().jumpRings, "jump ring"},
        {&level.state().timerRings, "timer ring"},
        {&level.state().reboundPads, "rebound pad"},
        {&level.state().gears, "gear"},
        {&level.state().halfGears, "half gear"},
        {&level.state().tnts, "TNT"},
        {&level.state().stealthRings, "stealth ring"},
        {&level.state().conveyors, "conveyor"},
        {&level.state().roses, "rose"},
        {&level.state().blackHoles, "black hole"},
        {&level.state().airTraps, "air trap"},
        {&level.state().spikedTraps, "spiked trap"},
        {&level.state().thrownThings, "thrown thing"},
        {&level.state().bats, "bat"},
        {&level.state().gayWindows, "window with a man"},
        {&level.state().dogWindows, "window with a dog"},
        {&level.state().timerDials, "timer dial"},
        {&level.state().tntFaces, "TNT face"},
    };
    for (const auto& [list, name] : lists)
        if (in(*list)) return name;
    // The rest are the windows: the start window, and the windows that throw things.
    return "window";
}

}  // namespace

std::vector<vmq::Rect> hudBoxes(const LevelProbe& probe) {
    std::vector<vmq::Rect> out;
    const vmq::Node* scene = probe.level().getParent();
    if (!scene) return out;
    for (const auto& child : scene->getChildren()) {
        const auto* hud = dynamic_cast<const GameLayer*>(child.get());
        if (!hud || !hud->isVisible()) continue;
        for (const auto& piece : hud->getChildren()) {
            if (!piece->isVisible()) continue;
            vmq::Rect b = piece->getBoundingBox();
            if (b.size.width <= 0 || b.size.height <= 0) continue;
            b.origin = b.origin + hud->getPosition();
            out.push_back(b);
        }
    }
    return out;
}

std::vector<HudCover> objectsUnderHud(LevelProbe& probe, double seconds) {
    const std::vector<vmq::Rect> pills = hudBoxes(probe);
    const GameFunc& level = probe.level();
    const vmq::Size view = vmq::Director::instance().visibleSize();
    // The highest the view scrolls (see levelplay::cameraAxisOffset): the map's top edge at the
    // screen's top. Sideways the view goes from the left clamp to the right one.
    const float top = view.height - level.state().mapHeight;
    const float leftmost = view.width - level.state().mapWidth;
    const float rightmost = level.state().mapWidth >= view.width ? 0.0f : leftmost;
    std::map<const vmq::Node*, std::pair<HudCover, float>> found;  // with its depth
    const int frames = static_cast<int>(seconds * 60);
    for (int f = 0; f <= frames; f += 6) {
        for (const auto& child : level.getChildren()) {
            const vmq::Node* n = child.get();
            // Thrown things fall or float through the band on their way; their windows count.
            const bool thrown =
                std::any_of(level.state().thrownThings.begin(), level.state().thrownThings.end(),
                            [n](const auto& s) { return s.get() == n; });
            if (n == level.state().player.get() || n == level.getChildren().front().get() ||
                dynamic_cast<const vmq::TmxMapNode*>(n) || !n->isVisible() || thrown)
                continue;
            // A turning ring's box grows as it turns: each sample counts.
            const vmq::Rect box = n->getBoundingBox();
            if (box.size.width <= 0 || box.size.height <= 0) continue;
            // Every screen box the object takes at the top, over the sideways scroll.
            const vmq::Rect swept(box.minX() + leftmost, box.minY() + top,
                                  box.size.width + (rightmost - leftmost), box.size.height);
            // How far down the object must go to clear every pill it passes under.
            float depth = 0;
            const vmq::Rect* first = nullptr;
            for (const vmq::Rect& pill : pills)
                if (meets(swept, pill)) {
                    depth = std::max(depth, swept.maxY() - pill.minY());
                    if (!first) first = &pill;
                }
            if (!first) continue;
            auto it = found.find(n);
            if (it == found.end())
                found[n] = {HudCover{kindOf(level, n), box, *first}, depth};
            else if (depth > it->second.second)
                it->second = {HudCover{it->second.first.what, box, *first}, depth};
        }
        if (probe.state().result != LevelResult::Playing) break;
        for (int i = 0; i < 6; ++i) probe.step();
    }
    std::vector<HudCover> out;
    for (auto& [node, c] : found) {
        c.first.what =
            fmt::format("{} at ({:.0f}, {:.0f}), {:.0f} points too high", c.first.what,
                        node->getPosition().x, node->getPosition().y, std::ceil(c.second));
        out.push_back(std::move(c.first));
    }
    std::sort(out.begin(), out.end(),
              [](const HudCover& a, const HudCover& b) { return a.box.minX() < b.box.minX(); });
    return out;
}
