/*
 * Builds a scene node from a parsed map and draws its tile layers as textured quads. Creation
 * loads one picture per tileset, layerQuads turns tile ids into quads in the node's space, and the
 * first draw caches those quads for the visible layers. Later draws only apply the node's
 * transform, colour and opacity. Tileset order ties the steps together: a tileset's index in the
 * map is also its picture's index in textures_.
 */
#include "engine/asset/TmxMapNode.h"

#include <algorithm>

#include "engine/asset/TextureCache.h"
#include "engine/asset/TmxParser.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace vmq {

RefPtr<TmxMapNode> TmxMapNode::create(const std::string& file) {
    auto map = TmxParser::load(file);
    if (!map) return nullptr;
    return createWithMap(std::move(*map));
}

RefPtr<TmxMapNode> TmxMapNode::createWithMap(TmxMap map) {
    RefPtr<TmxMapNode> node(new TmxMapNode());
    node->map_ = std::move(map);
    node->setContentSize({node->map_.pixelWidth(), node->map_.pixelHeight()});
    for (const TmxTileset& ts : node->map_.tilesets) {
        RefPtr<Texture> t;
        if (!ts.image.empty()) {
            t = Director::instance().textureCache().addImage(ts.image);
            if (!t)
                logWarning(
                    "{}: tileset '{}': picture '{}' cannot be loaded; its tiles are not drawn",
                    node->map_.file, ts.name, ts.image);
        }
        // Pushed even when null, to keep this list in step with the tilesets. Leaving one out
        // would shift every later picture onto the wrong tileset.
        node->textures_.push_back(t);
    }
    if (!node->init()) return nullptr;
    return node;
}

std::vector<QuadDraw> TmxMapNode::layerQuads(const TmxMap& map, const TmxTileLayer& layer,
                                             const std::vector<const Texture*>& textures) {
    std::vector<QuadDraw> out;
    const Color4B color{255, 255, 255,
                        static_cast<uint8_t>(std::clamp(layer.opacity, 0.0f, 1.0f) * 255)};
    for (int row = 0; row < layer.height; ++row) {
        for (int col = 0; col < layer.width; ++col) {
            const uint32_t raw = layer.gidAt(col, row);
            // The flip flags share the number with the tile id, and tilesetFor expects the id
            // without them. What remains is 0 for an empty cell.
            const uint32_t gid = raw & ~kTmxFlagMask;
            if (gid == 0) continue;
            const TmxTileset* ts = map.tilesetFor(gid);
            if (!ts || ts->tileWidth <= 0 || ts->tileHeight <= 0) continue;
            // The pointer difference is a valid index because tilesetFor returns an element of
            // this same vector.
            const size_t index = static_cast<size_t>(ts - map.tilesets.data());
            if (index >= textures.size() || !textures[index]) continue;

            QuadDraw q;
            q.texture = textures[index];
            q.color = color;
            const float w = static_cast<float>(ts->tileWidth);
            const float h = static_cast<float>(ts->tileHeight);
            // The tile's place within its own tileset: with a firstGid of 101, gid 103 is tile 2.
            q.source = ts->tileRect(gid - ts->firstGid);
            // A tile's picture stands on its cell's bottom-left corner (it may be taller).
            const float x =
                static_cast<float>(col * map.tileWidth) + ts->tileOffset.x + layer.offset.x;
            // Rows are stored from the top down while y grows upward. In a map 10 tiles high with
            // 32-pixel cells, row 0 lands at y 288 and row 9 at y 0.
            const float y = static_cast<float>((map.height - 1 - row) * map.tileHeight) +
                            ts->tileOffset.y + layer.offset.y;
            q.dest = Rect(x, y, w, h);
            const bool flipH = raw & kTmxFlipHorizontal;
            const bool flipV = raw & kTmxFlipVertical;
            if (raw & kTmxFlipDiagonal) {
                // Mirroring across the top-left/bottom-right diagonal swaps the axes about the
                // tile's centre; a horizontal flip after it is a vertical one before it.
                const float cx = x + w / 2, cy = y + h / 2;
                // Sends (px, py) to (cx + cy - py, cx + cy - px), which leaves the centre in
                // place. For a 32-pixel tile at the origin the sum is 32: the corner (0, 0) goes
                // to (32, 32), while the top-left (0, 32) stays where it is.
                q.transform = AffineTransform{0, -1, -1, 0, cx + cy, cx + cy};
                q.flipX = flipV;
                q.flipY = flipH;
            } else {
                q.flipX = flipH;
                q.flipY = flipV;
            }
            out.push_back(q);
        }
    }
    return out;
}

void TmxMapNode::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!quadsBuilt_) {
        // The map never changes once shown, so its quads are worked out once.
        std::vector<const Texture*> textures;
        textures.reserve(textures_.size());
        for (const auto& t : textures_) textures.push_back(t.get());
        for (const TmxTileLayer& layer : map_.layers)
            if (layer.visible) quads_.push_back(layerQuads(map_, layer, textures));
        quadsBuilt_ = true;
    }
    const uint8_t nodeOpacity = getDisplayedOpacity();
    for (const auto& layer : quads_) {
        // Taken by value on purpose: writing to the cached quad would pile up the node's transform
        // and opacity from frame to frame.
        for (QuadDraw q : layer) {
            q.transform = nodeToWorld * q.transform;
            // The cached colour is white and only its alpha matters, as it carries the layer's
            // opacity. A layer alpha of 128 under a node opacity of 128 gives 64.
            q.color = {color_.r, color_.g, color_.b,
                       static_cast<uint8_t>(q.color.a * nodeOpacity / 255)};
            renderer.drawQuad(q);
        }
    }
}

}  // namespace vmq
