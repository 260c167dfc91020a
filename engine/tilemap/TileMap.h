// Tile maps in the map editor's TMX format: the map's size, and its object
// groups with typed properties, which is what the game places its movers and
// gates from. Tile data, tilesets and images are not kept. TmxReader builds a
// TileMap. Depends on engine/base (Value, Log) and pugixml.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/tilemap/TileMapObjectGroup.h"

namespace qh {

/// A map's size, properties and object groups (those inside group layers included).
class TileMap {
  public:
    /// "orthogonal", "isometric", "staggered" or "hexagonal", as the map says.
    const std::string& orientation() const { return orientation_; }
    /// Map size in tiles.
    int width() const { return width_; }
    int height() const { return height_; }
    /// Tile size in pixels.
    int tileWidth() const { return tileWidth_; }
    int tileHeight() const { return tileHeight_; }
    /// Map height in pixels (height × tileHeight), the span that toGameY flips.
    float heightInPixels() const { return static_cast<float>(height_) * static_cast<float>(tileHeight_); }

    /// Converts a y in the map's pixels (y down from the top edge) to the game's y (up from the
    /// bottom edge). A rectangle object's y is its top edge: its bottom is toGameY(y + height).
    float toGameY(float yDown) const { return heightInPixels() - yDown; }

    /// The first object group of that name, or null when the map has none.
    const TileMapObjectGroup* objectGroup(const std::string& name) const;
    /// Every object group in document order.
    const std::vector<TileMapObjectGroup>& objectGroups() const { return objectGroups_; }

    /// Map-level properties by name: int, double, bool or string values.
    const ValueMap& properties() const { return properties_; }
    /// The named map property, or a none value when the map has none of that name.
    const Value& property(const std::string& name) const;

  private:
    friend class TmxReader;

    std::string orientation_;
    int width_ = 0;
    int height_ = 0;
    int tileWidth_ = 0;
    int tileHeight_ = 0;
    std::vector<TileMapObjectGroup> objectGroups_;
    ValueMap properties_;
};

} // namespace qh
