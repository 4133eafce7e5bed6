#pragma once
// The headless renderer of tests and tools: draws nothing, counts quads per frame, so drawing
// code still runs (and its faults show) without a device.

#include "engine/backend/Renderer.h"

namespace vmq {

class CountingRenderer final : public Renderer {
  public:
    void beginFrame(Color4B) override { quads_ = 0; }
    void drawQuad(const QuadDraw&) override { ++quads_; }
    void endFrame() override { lastFrameQuads_ = quads_; }
    /// Quads of the last finished frame.
    [[nodiscard]] uint64_t lastFrameQuads() const { return lastFrameQuads_; }

  private:
    uint64_t lastFrameQuads_ = 0;
};

}  // namespace vmq
