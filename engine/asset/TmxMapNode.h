#pragma once
// A tiled map in the scene: draws its visible tile layers (bottom layer first) and keeps the
// map's data, so the level code reads its object groups from the same node.
//
//   auto map = vmq::TmxMapNode::create("tmx/stage1.tmx");
//   if (!map) return false;                     // the reader has logged why
//   layer->addChild(map);
//   for (const auto& o : map->getObjectGroup("object")->objects) ...
//
// The node's content size is the map's pixel size; its anchor is (0, 0), so at position (0, 0)
// map coordinates and node coordinates agree (origin bottom-left, y up).

#include <string>
#include <vector>

#include "engine/asset/Texture.h"
#include "engine/asset/TmxMap.h"
#include "engine/backend/Renderer.h"
#include "engine/scene/Node.h"

namespace vmq {

class TmxMapNode : public Node {
  public:
    /// Loads `file` through the search paths. Null when the map is unusable (logged).
    [[nodiscard]] static RefPtr<TmxMapNode> create(const std::string& file);
    /// Shows an already parsed map; tileset pictures are loaded now through the texture cache.
    [[nodiscard]] static RefPtr<TmxMapNode> createWithMap(TmxMap map);

    [[nodiscard]] const TmxMap& map() const { return map_; }
    /// The object group named `name`, or null.
    [[nodiscard]] const TmxObjectGroup* getObjectGroup(const std::string& name) const {
        return map_.objectGroup(name);
    }
    /// Map size in tiles and tile size in pixels.
    [[nodiscard]] Size getMapSize() const {
        return {static_cast<float>(map_.width), static_cast<float>(map_.height)};
    }
    [[nodiscard]] Size getTileSize() const {
        return {static_cast<float>(map_.tileWidth), static_cast<float>(map_.tileHeight)};
    }

    /// The quads of one tile layer in the node's space, without textures' pixels being needed:
    /// `textures[i]` is tileset i's picture (null: its tiles are skipped). Exposed for tests.
    [[nodiscard]] static std::vector<QuadDraw> layerQuads(
        const TmxMap& map, const TmxTileLayer& layer, const std::vector<const Texture*>& textures);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  protected:
    TmxMapNode() = default;

  private:
    TmxMap map_;
    std::vector<RefPtr<Texture>> textures_;     // one per tileset, null when it has no picture
    std::vector<std::vector<QuadDraw>> quads_;  // per visible layer, built on the first draw
    bool quadsBuilt_ = false;
};

}  // namespace vmq
