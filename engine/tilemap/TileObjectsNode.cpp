/*
 * Builds a fixed list of textured quads from an object group and replays it on each draw. The
 * constructor does all the placing: it looks up each object's picture, computes its target
 * rectangle and bakes its turn into a transform. Drawing adds only the node's transform, colour
 * and opacity, so later changes to the group would not show.
 */
#include "engine/tilemap/TileObjectsNode.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "engine/render/Renderer.h"
#include "engine/tilemap/TileMap.h"
#include "engine/tilemap/TilePictures.h"

namespace qh {

namespace {
/// A turn of `degrees` clockwise on the screen about `pivot`, in a y-up space.
AffineTransform clockwiseAbout(Vec2 pivot, float degrees) {
    if (degrees == 0) return AffineTransform::identity();
    const float radians = -degrees * std::numbers::pi_v<float> / 180.0f;
    const float cos = std::cos(radians), sin = std::sin(radians);
    // The last two terms move the origin so that the pivot maps to itself. For 90 degrees, cos is
    // 0 and sin is -1: a point one above the pivot lands one to its right.
    return {cos, sin, -sin, cos, pivot.x - cos * pivot.x + sin * pivot.y, pivot.y - sin * pivot.x - cos * pivot.y};
}
} // namespace

TileObjectsNode* TileObjectsNode::create(std::shared_ptr<const TilePictures> pictures,
                                         const TileMapObjectGroup& group) {
    return makeAutoreleased<TileObjectsNode>(std::move(pictures), group);
}

TileObjectsNode::TileObjectsNode(std::shared_ptr<const TilePictures> pictures, const TileMapObjectGroup& group)
    : pictures_(std::move(pictures)) {
    const TileMap& map = pictures_->map();
    setName(group.name());
    setContentSize(Size(float(map.width()) * float(map.tileWidth()), map.heightInPixels()));
    setVisible(group.isVisible());
    setOpacity(static_cast<uint8_t>(group.opacity() * 255.0f + 0.5f));
    TilePictures::Picture picture;
    for (const TileMapObject& object : group.objects()) {
        // A successful find also proves that a tileset holds the id, which is why tilesetFor is
        // dereferenced below without a check.
        if (object.gid == 0 || !object.visible || !pictures_->find(object.gid, picture)) continue;
        // The editor turns an object about its (x, y): the point of its picture its tileset anchors.
        const Vec2 anchor = map.tilesetFor(object.gid)->objectAnchor();
        // The anchor counts y down and game space counts it up, hence 1 - anchor.y: the
        // bottom-left anchor (0, 1) gives gamePosition itself. The tileset's drawing offset moves
        // the picture but not this pivot.
        const Vec2 pivot(object.gamePosition.x + anchor.x * object.width,
                         object.gamePosition.y + (1 - anchor.y) * object.height);
        const Rect target(Vec2(object.gamePosition.x + picture.offset.x, object.gamePosition.y - picture.offset.y),
                          Size(object.width, object.height));
        tiles_.add(picture.texture, {picture.texels, target, picture.flipX, picture.flipY},
                   clockwiseAbout(pivot, object.rotation));
    }
}

void TileObjectsNode::draw(Renderer& renderer, const AffineTransform& transform, float opacity) {
    tiles_.draw(renderer, transform, tinted(getColor(), opacity));
}

} // namespace qh
