#pragma once
// Label: text drawn with a bitmap font (BMFont text format, UTF-8 text, so "满" shows when the
// font has the glyph). Lines split at '\n'; each line is left-aligned or centred in the widest
// line. Content size: widest line × (lines × line height), in points (1 font pixel = 1 point).
// Anchor (0.5, 0.5). Characters missing from the font are skipped.
//
//   auto n = vmq::Label::createWithBMFont("fonts/num.fnt", "12", vmq::TextHAlignment::Center);
//   n->setScale(0.2f);
//   n->setString("13");
//
// A missing or malformed font logs one line naming the file and gives a label of size 0 that
// draws nothing.

#include <string>
#include <vector>

#include "engine/asset/BMFont.h"
#include "engine/scene/Node.h"

namespace vmq {

enum class TextHAlignment { Left, Center, Right };

class Label : public Node {
  public:
    [[nodiscard]] static RefPtr<Label> createWithBMFont(
        const std::string& fntPath, const std::string& text,
        TextHAlignment alignment = TextHAlignment::Left);

    void setString(const std::string& utf8);
    [[nodiscard]] const std::string& getString() const { return text_; }
    void setAlignment(TextHAlignment alignment);
    [[nodiscard]] TextHAlignment getAlignment() const { return align_; }
    /// Characters (code points) of the text, line breaks included.
    [[nodiscard]] size_t getStringLength() const { return codePoints_; }
    /// Glyph quads the label draws (characters with a picture).
    [[nodiscard]] size_t glyphCount() const { return glyphs_.size(); }
    /// The box the glyph pictures cover, in content coordinates: where the text's pixels can
    /// be (a font's glyphs may reach above or below the line box). A zero-sized box at the
    /// content's centre when nothing is drawn.
    [[nodiscard]] Rect glyphBox() const;
    [[nodiscard]] BMFont* getFont() const { return font_.get(); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  protected:
    Label();

  private:
    struct Glyph {
        Rect dest;
        Rect source;
        const Texture* texture;
    };
    void layout();

    RefPtr<BMFont> font_;
    std::string text_;
    size_t codePoints_ = 0;
    TextHAlignment align_ = TextHAlignment::Left;
    std::vector<Glyph> glyphs_;
};

}  // namespace vmq
