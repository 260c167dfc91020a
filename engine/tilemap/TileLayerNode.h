// The node that draws one tile layer of a map, all its cells in one pass
// (see TileMap.h). A TileMapNode makes one per tile layer.
#pragma once

#include <memory>

#include "engine/scene/Node.h"

namespace qh {

class TileLayer;
class TilePictures;

class TileLayerNode : public Node {
  public:
    /// A node drawing `layer`, which must belong to the map of `pictures`.
    static TileLayerNode* create(std::shared_ptr<const TilePictures> pictures, const TileLayer& layer);
    const char* className() const override { return "TileLayerNode"; }

    const TileLayer& getLayer() const { return layer_; }

    void draw(Renderer& renderer, const AffineTransform& transform, float opacity) override;

  protected:
    TileLayerNode(std::shared_ptr<const TilePictures> pictures, const TileLayer& layer);

  private:
    std::shared_ptr<const TilePictures> pictures_; // keeps the map, and so layer_, alive
    const TileLayer& layer_;
};

} // namespace qh
