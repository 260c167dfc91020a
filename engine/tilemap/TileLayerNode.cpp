/*
 * Turns the layer's cells into ready copies once, in the constructor; draw() then only replays
 * them with the current transform, colour and opacity. Cells are added row by row from the top and
 * left to right, which fixes the drawing order where larger tiles overlap.
 */
#include "engine/tilemap/TileLayerNode.h"

#include <utility>

#include "engine/render/Renderer.h"
#include "engine/tilemap/TileMap.h"
#include "engine/tilemap/TilePictures.h"

namespace qh {

TileLayerNode* TileLayerNode::create(std::shared_ptr<const TilePictures> pictures, const TileLayer& layer) {
    return makeAutoreleased<TileLayerNode>(std::move(pictures), layer);
}

TileLayerNode::TileLayerNode(std::shared_ptr<const TilePictures> pictures, const TileLayer& layer)
    : pictures_(std::move(pictures)), layer_(layer) {
    const TileMap& map = pictures_->map();
    setName(layer.name());
    setContentSize(Size(float(map.width()) * float(map.tileWidth()), map.heightInPixels()));
    // Layer offsets count y downwards and nodes upwards, hence the sign change.
    setPosition(layer.offset().x, -layer.offset().y);
    setVisible(layer.isVisible());
    // Adding 0.5 rounds to nearest: opacity 0.5 becomes 128, not 127.
    setOpacity(static_cast<uint8_t>(layer.opacity() * 255.0f + 0.5f));
    const float tileW = float(map.tileWidth()), tileH = float(map.tileHeight());
    const float top = map.heightInPixels(); // the map's top edge in node space (y up)
    TilePictures::Picture picture;
    for (int row = 0; row < layer_.height(); ++row) {
        // In a map 160 pixels high with 16-pixel tiles, y = 0 has its bottom edge at 144 and y = 9
        // at 0. Infinite maps may give negative y, which lies above the top edge.
        int y = layer_.originY() + row;
        // A tile sits on its cell's bottom edge and grows up and right when it is larger.
        float bottom = top - float(y + 1) * tileH;
        for (int col = 0; col < layer_.width(); ++col) {
            int x = layer_.originX() + col;
            uint32_t raw = layer_.cell(x, y);
            // Empty cells and ids without a picture add nothing, so `picture` is read only after a
            // successful find().
            if (raw == 0 || !pictures_->find(raw, picture)) continue;
            Rect target(Vec2(float(x) * tileW + picture.offset.x, bottom - picture.offset.y), picture.texels.size);
            tiles_.add(picture.texture, {picture.texels, target, picture.flipX, picture.flipY});
        }
    }
}

void TileLayerNode::draw(Renderer& renderer, const AffineTransform& transform, float opacity) {
    tiles_.draw(renderer, transform, tinted(getColor(), opacity));
}

} // namespace qh
