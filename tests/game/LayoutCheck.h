#pragma once
// What the layout checks of the menus and the panels share: the on-screen box helpers and
// the size of the game's board frames.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItem.h"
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

}  // namespace layoutcheck
