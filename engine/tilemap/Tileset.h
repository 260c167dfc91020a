// One tileset of a tile map: a picture cut into a grid of tiles, or a
// collection of pictures of their own (see TileMap.h for the module).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Value.h"
#include "engine/base/Vec2.h"

namespace qh {

class Tileset {
public:
    /// A tile the tileset describes itself: its class, properties and (in a collection) picture.
    struct Tile {
        std::string type;
        ValueMap properties;
        /// Picture file of a collection tile, as an asset name; empty in an image tileset.
        std::string image;
        /// The part of that picture the tile shows (pixels, y down): the whole picture unless
        /// the tile cuts a rectangle of its own.
        Rect rect;
        /// Colour keyed out of the picture as it loads.
        std::optional<Color3B> trans;
        /// The picture's size as the file states it, checked when it loads; 0 when not stated.
        Size imageSize;
    };

    /// Where a tile's picture is: the picture file (an asset name) and the pixel rectangle (y down).
    struct Picture {
        const std::string* image = nullptr;
        Rect rect;
    };

    /// The global id of the tileset's tile 0.
    uint32_t firstGid() const { return firstGid_; }
    const std::string& name() const { return name_; }
    /// The ".tsx" file it came from (an asset name), or "" when the map embeds it.
    const std::string& source() const { return source_; }
    /// Grid cell size in pixels.
    int tileWidth() const { return tileWidth_; }
    int tileHeight() const { return tileHeight_; }
    /// Tiles in the tileset; in a collection, one above the largest tile id (ids may have gaps).
    int tileCount() const { return tileCount_; }
    /// Colour keyed out of the sheet of an image tileset as it loads.
    std::optional<Color3B> imageTrans() const { return imageTrans_; }
    /// The sheet's size as the file states it, checked when it loads; 0 when not stated.
    Size imageSize() const { return imageSize_; }
    /// True for an image-collection tileset.
    bool isCollection() const { return image_.empty(); }
    /// Drawing shift in pixels (y down).
    Vec2 tileOffset() const { return tileOffset_; }
    /// Fraction of a tile object's picture (x right, y down) that sits at the object's (x, y).
    Vec2 objectAnchor() const { return objectAnchor_; }

    /// True when the local id names a tile that has a picture.
    bool hasTile(uint32_t localId) const;
    /// Every tile the tileset describes itself, by local id.
    const std::map<uint32_t, Tile>& tiles() const { return tiles_; }
    /// The tile's own description, or null when the tileset says nothing about it.
    const Tile* tile(uint32_t localId) const;
    /// The tile's picture; image null when there is no such tile.
    Picture picture(uint32_t localId) const;

    /// The tileset of a list in rising first-id order that holds a raw tile id, or null.
    static const Tileset* find(const std::vector<Tileset>& tilesets, uint32_t gid);

private:
    friend class TilesetReader;
    friend class ObjectGroupReader;

    uint32_t firstGid_ = 0;
    std::string name_;
    std::string source_;
    int tileWidth_ = 0;
    int tileHeight_ = 0;
    int spacing_ = 0;
    int margin_ = 0;
    int columns_ = 0;
    int tileCount_ = 0;
    std::string image_;
    std::optional<Color3B> imageTrans_;
    Size imageSize_;
    Vec2 tileOffset_;
    Vec2 objectAnchor_{0, 1};
    std::map<uint32_t, Tile> tiles_;
};

} // namespace qh
