/*
 * Builds the scene nodes for a map: reading a file leads to the overload taking a map, whose
 * constructor adds one child per tile layer. All children share one TilePictures, which in turn
 * shares ownership of the map.
 */
#include "engine/tilemap/TileMapNode.h"

#include "engine/tilemap/TileLayerNode.h"
#include "engine/tilemap/TileMap.h"
#include "engine/tilemap/TilePictures.h"
#include "engine/tilemap/TmxReader.h"

namespace qh {

TileMapNode* TileMapNode::create(const std::string& file) {
    return create(TmxReader::read(file));
}

TileMapNode* TileMapNode::create(std::unique_ptr<TileMap> map) {
    if (!map)
        return nullptr;
    auto* node = new TileMapNode(std::move(map));
    node->autorelease();
    return node;
}

TileMapNode::TileMapNode(std::shared_ptr<const TileMap> map) : map_(std::move(map)) {
    setContentSize(Size(float(map_->width()) * float(map_->tileWidth()), map_->heightInPixels()));
    auto pictures = std::make_shared<const TilePictures>(map_);
    // Rising z values keep the map's drawing order, the first layer lowest.
    int z = 0;
    for (const TileLayer& layer : map_->tileLayers())
        addChild(TileLayerNode::create(pictures, layer), z++);
}

TileLayerNode* TileMapNode::getLayer(const std::string& name) const {
    for (Node* child : getChildren()) {
        // The cast passes over children of other kinds, even if they bear the same name.
        auto* layer = dynamic_cast<TileLayerNode*>(child);
        if (layer && layer->getName() == name)
            return layer;
    }
    return nullptr;
}

} // namespace qh
