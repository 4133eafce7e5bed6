#pragma once
// Level objects hidden under the HUD. The HUD's pills along the top edge are solid; the level
// scrolls under them. An object is under the HUD when, with the view scrolled as high as it
// goes (the map's top edge at the screen's top), its drawn box meets a pill's box wherever the
// view stands sideways: there the player can never see it uncovered, and it sits where it cannot
// be scrolled lower. The pills' boxes are read from the HUD the level scene builds.

#include <string>
#include <vector>

#include "engine/base/Math.h"

class LevelProbe;

struct HudCover {
    std::string what;  ///< "normal ring at (575, 560)"
    vmq::Rect box;     ///< the object's drawn box, level points
    vmq::Rect pill;    ///< the HUD box it meets, screen points
};

/// The screen boxes of the HUD's visible pieces (its pills and their texts), design points.
[[nodiscard]] std::vector<vmq::Rect> hudBoxes(const LevelProbe& probe);

/// Plays the level in `probe` on without a tap for `seconds` (objects move and windows open),
/// and returns every object whose drawn box came under the HUD, each once. Steps the probe:
/// run it in a fork.
[[nodiscard]] std::vector<HudCover> objectsUnderHud(LevelProbe& probe, double seconds);
