/*
 * Turns a map into a tree of drawing nodes. A file name is read into a TileMap, which then becomes
 * shared and read-only, and the constructor walks its drawing order once to make the children. All
 * children draw from one TilePictures, which also holds the map.
 */
#include "engine/tilemap/TileMapNode.h"

#include "engine/tilemap/TileLayerNode.h"
#include "engine/tilemap/TileMap.h"
#include "engine/tilemap/TileObjectsNode.h"
#include "engine/tilemap/TilePictures.h"
#include "engine/tilemap/TmxReader.h"

namespace qh {

TileMapNode* TileMapNode::create(const std::string& file) { return create(TmxReader::read(file)); }

TileMapNode* TileMapNode::create(std::unique_ptr<TileMap> map) {
    // A failed read arrives here as null too, since the file overload passes its result straight
    // on.
    if (!map) return nullptr;
    return makeAutoreleased<TileMapNode>(std::shared_ptr<const TileMap>(std::move(map)));
}

TileMapNode::TileMapNode(std::shared_ptr<const TileMap> map) : map_(std::move(map)) {
    setContentSize(Size(float(map_->width()) * float(map_->tileWidth()), map_->heightInPixels()));
    auto pictures = std::make_shared<const TilePictures>(map_);
    int z = 0;
    for (const TileMap::Drawn& drawn : map_->drawingOrder()) {
        if (drawn.kind == TileMap::Drawn::Tiles) {
            addChild(TileLayerNode::create(pictures, map_->tileLayers()[drawn.index]), z++);
            continue;
        }
        // Groups of level objects alone get no node, so the tile layers keep their places.
        TileObjectsNode* objects = TileObjectsNode::create(pictures, map_->objectGroups()[drawn.index]);
        // z advances only when a child is added, so a group left out makes no gap in the
        // numbering.
        if (objects->objectCount() > 0) addChild(objects, z++);
    }
}

TileLayerNode* TileMapNode::getLayer(const std::string& name) const {
    for (Node* child : getChildren()) {
        // Object group nodes are children too and may share a layer's name; the cast passes over
        // them.
        auto* layer = dynamic_cast<TileLayerNode*>(child);
        if (layer && layer->getName() == name) return layer;
    }
    return nullptr;
}

} // namespace qh
