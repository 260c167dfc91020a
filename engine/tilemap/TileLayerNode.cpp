/*
 * Draws one tile layer as a quad per visible cell. Construction copies the layer's name,
 * placement, visibility and opacity to the node; draw() then walks the grid, asks the shared
 * TilePictures for each cell's picture and sends its transformed corners to the renderer.
 */
#include "engine/tilemap/TileLayerNode.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/render/Renderer.h"
#include "engine/tilemap/TileMap.h"
#include "engine/tilemap/TilePictures.h"

namespace qh {

TileLayerNode* TileLayerNode::create(std::shared_ptr<const TilePictures> pictures, const TileLayer& layer) {
    auto* node = new TileLayerNode(std::move(pictures), layer);
    node->autorelease();
    return node;
}

TileLayerNode::TileLayerNode(std::shared_ptr<const TilePictures> pictures, const TileLayer& layer)
    : pictures_(std::move(pictures)), layer_(layer) {
    const TileMap& map = pictures_->map();
    setName(layer.name());
    setContentSize(Size(float(map.width()) * float(map.tileWidth()), map.heightInPixels()));
    // The layer's offset counts y downward and node space upward, hence the sign change.
    setPosition(layer.offset().x, -layer.offset().y);
    setVisible(layer.isVisible());
    // Adding 0.5 rounds to nearest: opacity 0.5 gives 128. The cast relies on opacity staying
    // within 0..1.
    setOpacity(static_cast<uint8_t>(layer.opacity() * 255.0f + 0.5f));
}

void TileLayerNode::draw(Renderer& renderer, const AffineTransform& transform, float opacity) {
    const TileMap& map = pictures_->map();
    const float tileW = float(map.tileWidth()), tileH = float(map.tileHeight());
    const float top = map.heightInPixels(); // the map's top edge in node space (y up)
    Quad q;
    q.color = tinted(getColor(), opacity);
    TilePictures::Picture picture;
    for (int row = 0; row < layer_.height(); ++row) {
        // cell() takes map coordinates, so the origin is added back. With a 320-pixel map and
        // 32-pixel tiles, y 0 has its bottom edge at 288.
        int y = layer_.originY() + row;
        // A tile sits on its cell's bottom edge and grows up and right when it is larger.
        float bottom = top - float(y + 1) * tileH;
        for (int col = 0; col < layer_.width(); ++col) {
            int x = layer_.originX() + col;
            uint32_t raw = layer_.cell(x, y);
            if (raw == 0 || !pictures_->find(raw, picture))
                continue;
            // The tileset's offset is y down, so it is added to x but subtracted from y.
            float x0 = float(x) * tileW + picture.offset.x, y0 = bottom - picture.offset.y;
            float w = picture.size.width, h = picture.size.height;
            // Corners must follow the order of Picture::texel: bottom-left, bottom-right,
            // top-left, top-right.
            q.corner[0] = transform.apply({x0, y0});
            q.corner[1] = transform.apply({x0 + w, y0});
            q.corner[2] = transform.apply({x0, y0 + h});
            q.corner[3] = transform.apply({x0 + w, y0 + h});
            std::copy(std::begin(picture.texel), std::end(picture.texel), q.texel);
            renderer.drawQuad(picture.texture, q);
        }
    }
}

} // namespace qh
