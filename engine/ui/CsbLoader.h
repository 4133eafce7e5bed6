#pragma once
// Builds nodes and widgets from a .csb UI layout file (docs/formats.md): plain nodes, sprites,
// buttons, panels, page views, scroll views and bitmap-font texts, with the sprite sheets the
// file lists loaded first. Named nodes are found with findChildByNameRecursive on the root.
//
//   auto root = vmq::CsbLoader::load("MainScene.csb");
//   if (!root) return false;                         // the loader has logged why
//   addChild(root);
//   auto* pv = dynamic_cast<vmq::PageView*>(root->findChildByNameRecursive("PV"));

#include <string>

#include "engine/asset/LayoutDocument.h"
#include "engine/scene/Node.h"

namespace vmq {

class CsbLoader {
  public:
    /// Reads `file` through the search paths and builds it. Null (logged) when the file is
    /// missing or malformed. A picture, frame or font that cannot be found leaves that node
    /// without it (logged); the rest is built.
    [[nodiscard]] static RefPtr<Node> load(const std::string& file);
    /// Builds an already parsed layout.
    [[nodiscard]] static RefPtr<Node> build(const LayoutDocument& doc);
};

}  // namespace vmq
