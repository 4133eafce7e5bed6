#pragma once
// The words the editor's screens show (buttons, the sheet, the board, the code box): one font,
// drawn at a scale and narrowed to fit where the room is short.
//
//   addChild(editorWord("CHECK", 0.16f, buttonWidth - 6));

#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Label.h"

namespace leveledit {

/// `text` in the editor's font at `scale`, narrowed so it is at most `room` points wide (0: no
/// limit). Null when the font cannot be had.
[[nodiscard]] vmq::RefPtr<vmq::Label> editorWord(const std::string& text, float scale,
                                                 float room = 0);

/// Narrows `label` (drawn at `scale`) to at most `room` points wide, after its text changed.
void fitWord(vmq::Label& label, float scale, float room);

}  // namespace leveledit
