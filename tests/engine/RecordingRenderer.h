#pragma once
// Keeps every quad drawn, so tests can look at what a node would put on screen.

#include <vector>

#include "engine/backend/Renderer.h"

namespace vmqtest {

class RecordingRenderer : public vmq::Renderer {
  public:
    void beginFrame(vmq::Color4B) override { quads.clear(); }
    void drawQuad(const vmq::QuadDraw& q) override { quads.push_back(q); }
    void endFrame() override {}

    std::vector<vmq::QuadDraw> quads;
};

}  // namespace vmqtest
