#pragma once
// Layer: a full-screen node that screens and panels derive from. Its content size is the
// design size, its position its bottom-left corner (anchor 0.5, 0.5 for rotation and scale).
//
//   class PausePanel : public vmq::Layer {
//   public:
//       static vmq::RefPtr<PausePanel> create() { ... construct, init(), null on failure ... }
//       bool init() override { if (!Layer::init()) return false; ...; return true; }
//   };

#include "engine/scene/Node.h"

namespace vmq {

class Layer : public Node {
  public:
    [[nodiscard]] static RefPtr<Layer> create();
    bool init() override;

  protected:
    Layer();
};

}  // namespace vmq
