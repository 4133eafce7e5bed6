#pragma once
// A renderer that passes quads on to another one, cut to a clip rectangle in design points,
// so a scroll view or a page view shows its content only inside its own box.
// Quads whose transform keeps them axis-aligned are cut exactly (their picture is trimmed
// with them); turned or skewed quads are kept whole when they touch the clip rectangle and
// dropped when they are entirely outside it.

#include "engine/backend/Renderer.h"

namespace vmq {

class ClippingRenderer : public Renderer {
  public:
    /// `inner` must outlive this renderer; `clip` is in design points (world space).
    ClippingRenderer(Renderer& inner, Rect clip);

    void beginFrame(Color4B clear) override { inner_.beginFrame(clear); }
    void drawQuad(const QuadDraw& quad) override;
    void endFrame() override { inner_.endFrame(); }

    /// Cuts `quad` to `clip`; false when nothing of it is left. Exposed for tests.
    [[nodiscard]] static bool clipQuad(QuadDraw& quad, const Rect& clip);

  private:
    Renderer& inner_;
    Rect clip_;
};

}  // namespace vmq
