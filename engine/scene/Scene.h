#pragma once
// Scene: the root of one screen's tree, the unit of the director's stack. Its content size is
// the design size; its position is its bottom-left corner.

#include "engine/scene/Node.h"

namespace vmq {

class Scene : public Node {
  public:
    [[nodiscard]] static RefPtr<Scene> create();
    bool init() override;

  protected:
    Scene();
};

}  // namespace vmq
