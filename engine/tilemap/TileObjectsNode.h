// The node that draws the tile objects of one object group: each its tile's
// picture stretched to the object's size, flipped and turned as the object
// says (see TileMap.h). A TileMapNode makes one per group that holds any.
#pragma once

#include <memory>

#include "engine/scene/Node.h"
#include "engine/tilemap/TileBatch.h"

namespace qh {

class TileMapObjectGroup;
class TilePictures;

class TileObjectsNode : public Node {
public:
    /// A node drawing the tile objects of `group`, which must belong to the map of `pictures`.
    static TileObjectsNode* create(std::shared_ptr<const TilePictures> pictures, const TileMapObjectGroup& group);
    const char* className() const override { return "TileObjectsNode"; }

    /// Tile objects it draws.
    size_t objectCount() const { return tiles_.size(); }

    void draw(Renderer& renderer, const AffineTransform& transform, float opacity) override;

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    TileObjectsNode(std::shared_ptr<const TilePictures> pictures, const TileMapObjectGroup& group);

private:
    std::shared_ptr<const TilePictures> pictures_; // keeps the textures alive
    TileBatch tiles_;
};

} // namespace qh
