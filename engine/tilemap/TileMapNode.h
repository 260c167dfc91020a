// The node that shows a tile map: one TileLayerNode child per tile layer and one
// TileObjectsNode per object group holding tile objects, in the map's drawing
// order, each named as its layer so a caller can set its z order and visibility
// (see TileMap.h).
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Node.h"

namespace qh {

class TileLayerNode;
class TileMap;

class TileMapNode : public Node {
public:
    /// Reads the map file through the asset search paths; null (logged) when it cannot be read.
    static TileMapNode* create(const std::string& file);
    /// A node showing a map already read; null for a null map.
    static TileMapNode* create(std::unique_ptr<TileMap> map);
    const char* className() const override { return "TileMapNode"; }

    /// The map read, with its object groups and properties.
    const TileMap& getMap() const { return *map_; }
    /// The node of the first tile layer of that name, or null.
    TileLayerNode* getLayer(const std::string& name) const;

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    explicit TileMapNode(std::shared_ptr<const TileMap> map);

private:
    std::shared_ptr<const TileMap> map_;
};

} // namespace qh
