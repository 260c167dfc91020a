// Tile maps in the map editor's TMX format: the map's size and properties, its
// tilesets, its tile layers and its object groups with typed properties, which
// is what the game draws its gates from and places its movers and targets by.
// TmxReader builds a TileMap; TileMapNode draws one. Pixel y in the file grows
// downward; the game's grows upward, and the game-space values here are
// converted once, by the reader. Depends on engine/base, engine/assets,
// engine/scene, engine/render, pugixml, zlib and (when present) libzstd.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/tilemap/TileLayer.h"
#include "engine/tilemap/TileMapObjectGroup.h"
#include "engine/tilemap/Tileset.h"

namespace qh {

/// A map's size, properties, tilesets, tile layers and object groups (those inside group layers
/// included, in drawing order).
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
    /// True for a map of chunks without fixed bounds; its width and height are the editor's hint.
    bool isInfinite() const { return infinite_; }
    /// Map height in pixels (height × tileHeight), the span that toGameY flips.
    float heightInPixels() const { return static_cast<float>(height_) * static_cast<float>(tileHeight_); }

    /// Converts a y in the map's pixels (y down from the top edge) to the game's y (up from the
    /// bottom edge).
    float toGameY(float yDown) const { return heightInPixels() - yDown; }

    /// Tilesets in rising first-id order.
    const std::vector<Tileset>& tilesets() const { return tilesets_; }
    /// The tileset holding a tile id (flags ignored), or null when none holds it.
    const Tileset* tilesetFor(uint32_t gid) const;
    /// The own properties of the tile a raw id names; an empty map when it has none.
    const ValueMap& tileProperties(uint32_t gid) const;

    /// Tile layers in drawing order.
    const std::vector<TileLayer>& tileLayers() const { return tileLayers_; }
    /// The first tile layer of that name, or null.
    const TileLayer* tileLayer(const std::string& name) const;

    /// The first object group of that name, or null when the map has none.
    const TileMapObjectGroup* objectGroup(const std::string& name) const;
    /// Every object group in document order.
    const std::vector<TileMapObjectGroup>& objectGroups() const { return objectGroups_; }

    /// A tile layer or an object group, by its index in tileLayers() or objectGroups().
    struct Drawn {
        enum Kind { Tiles, Objects } kind;
        size_t index;
    };
    /// Tile layers and object groups in the order the map draws them.
    const std::vector<Drawn>& drawingOrder() const { return drawingOrder_; }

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
    bool infinite_ = false;
    std::vector<Tileset> tilesets_;
    std::vector<TileLayer> tileLayers_;
    std::vector<TileMapObjectGroup> objectGroups_;
    std::vector<Drawn> drawingOrder_;
    ValueMap properties_;
};

} // namespace qh
