/*
 * Turns a UTF-8 string into textured quads from a bitmap font. Setting the text or the alignment
 * runs layout(), which rebuilds the glyph list and the content size together; draw() and
 * glyphBox() only read the result.
 */
#include "engine/scene/Label.h"

#include <algorithm>

#include "engine/backend/Renderer.h"

namespace vmq {

Label::Label() {
    anchor_ = {0.5f, 0.5f};
    cascadeOpacity_ = true;
}

RefPtr<Label> Label::createWithBMFont(const std::string& fntPath, const std::string& text,
                                      TextHAlignment alignment) {
    RefPtr<Label> l(new Label());
    if (!l->init()) return nullptr;
    l->font_ = BMFont::load(fntPath);  // logs the file when it fails
    // Set before the text, so the one layout() that setString() runs already uses it.
    l->align_ = alignment;
    l->setString(text);
    return l;
}

void Label::setString(const std::string& utf8) {
    text_ = utf8;
    layout();
}

void Label::setAlignment(TextHAlignment alignment) {
    align_ = alignment;
    layout();
}

Rect Label::glyphBox() const {
    if (glyphs_.empty()) {
        const Size s = getContentSize();
        return {s.width / 2, s.height / 2, 0, 0};
    }
    // Starts from the first glyph, not from zero, since the box need not contain the origin.
    float x0 = glyphs_[0].dest.minX(), x1 = glyphs_[0].dest.maxX();
    float y0 = glyphs_[0].dest.minY(), y1 = glyphs_[0].dest.maxY();
    for (const Glyph& g : glyphs_) {
        x0 = std::min(x0, g.dest.minX()), x1 = std::max(x1, g.dest.maxX());
        y0 = std::min(y0, g.dest.minY()), y1 = std::max(y1, g.dest.maxY());
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void Label::layout() {
    glyphs_.clear();
    const std::u32string cps = decodeUtf8(text_);
    // Counted before the font check, so getStringLength() holds without a font too.
    codePoints_ = cps.size();
    if (!font_) {
        setContentSize({0, 0});
        return;
    }
    const BMFontData& d = font_->data();
    // First pass: pen positions per line, widths.
    struct Placed {
        size_t line;
        float x;
        const BMFontGlyph* g;
    };
    std::vector<Placed> placed;
    // One line exists from the start: empty text is one line high and zero wide, and max_element
    // has an element to find.
    std::vector<float> widths(1, 0.0f);
    float pen = 0;
    uint32_t prev = 0;
    for (char32_t c : cps) {
        if (c == U'\n') {
            widths.back() = pen;
            widths.push_back(0);
            pen = 0;
            prev = 0;
            continue;
        }
        const BMFontGlyph* g = font_->glyph(c);
        // prev is kept, so kerning applies between the neighbours of a skipped character.
        if (!g) continue;
        if (prev) pen += float(font_->kerning(prev, c));
        placed.push_back({widths.size() - 1, pen, g});
        pen += float(g->xAdvance);
        prev = c;
    }
    widths.back() = pen;
    const float widest = *std::max_element(widths.begin(), widths.end());
    const float lineHeight = float(d.lineHeight);
    const float height = lineHeight * float(widths.size());
    setContentSize({widest, height});
    for (const Placed& p : placed) {
        // With widths 100 and 60, the shorter line moves 20 when centred and 40 when
        // right-aligned.
        float shift = 0;
        if (align_ == TextHAlignment::Center) shift = (widest - widths[p.line]) / 2;
        if (align_ == TextHAlignment::Right) shift = widest - widths[p.line];
        if (p.g->width == 0 || p.g->height == 0) continue;
        const Texture* tex = font_->page(p.g->page);
        if (!tex) continue;
        const float top = height - float(p.line) * lineHeight;
        Glyph out;
        out.dest = {p.x + shift + float(p.g->xOffset),
                    top - float(p.g->yOffset) - float(p.g->height), float(p.g->width),
                    float(p.g->height)};
        out.source = {float(p.g->x), float(p.g->y), float(p.g->width), float(p.g->height)};
        out.texture = tex;
        glyphs_.push_back(out);
    }
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (glyphs_.empty()) return;
    QuadDraw q;
    q.transform = nodeToWorld;
    q.color = {color_.r, color_.g, color_.b, displayedOpacity_};
    for (const Glyph& g : glyphs_) {
        q.texture = g.texture;
        q.dest = g.dest;
        q.source = g.source;
        renderer.drawQuad(q);
    }
}

}  // namespace vmq
