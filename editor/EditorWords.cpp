/*
 * Makes bitmap-font labels and sets their scale, lowering it when the text would overrun its room.
 */
#include "editor/EditorWords.h"

namespace leveledit {

namespace {

constexpr const char* kFont = "fonts/dialog.fnt";

}  // namespace

vmq::RefPtr<vmq::Label> editorWord(const std::string& text, float scale, float room) {
    vmq::RefPtr<vmq::Label> l =
        vmq::Label::createWithBMFont(kFont, text, vmq::TextHAlignment::Center);
    if (l) fitWord(*l, scale, room);
    return l;
}

void fitWord(vmq::Label& label, float scale, float room) {
    const float natural = label.getContentSize().width;
    // A width of 200 at scale 0.5 takes 100; with room 80 the scale drops to 80 / 200 = 0.4.
    label.setScale(room > 0 && natural * scale > room && natural > 0 ? room / natural : scale);
}

}  // namespace leveledit
