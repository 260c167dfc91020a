// The node that draws one tile layer of a map, all its cells in one pass from
// copies prepared when it is made (see TileMap.h). A TileMapNode makes one per
// tile layer.
#pragma once

#include <memory>

#include "engine/scene/Node.h"
#include "engine/tilemap/TileBatch.h"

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
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    TileLayerNode(std::shared_ptr<const TilePictures> pictures, const TileLayer& layer);

private:
    std::shared_ptr<const TilePictures> pictures_; // keeps the map, and so layer_, alive
    const TileLayer& layer_;
    TileBatch tiles_;
};

} // namespace qh
