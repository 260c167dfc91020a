// The pictures of a tile map's tiles, loaded once through the texture cache
// and kept while the map is drawn (see TileMap.h).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

namespace qh {

class Texture;
class TileMap;

class TilePictures {
public:
    /// Where and how a tile is drawn.
    struct Picture {
        Texture* texture = nullptr;
        /// Pixels of the texture (y down).
        Rect texels;
        /// Drawing shift of its tileset, in pixels (y down).
        Vec2 offset;
    };

    /// Loads every tileset's picture; a missing one draws as the texture cache's placeholder.
    explicit TilePictures(std::shared_ptr<const TileMap> map);
    ~TilePictures();
    TilePictures(const TilePictures&) = delete;
    TilePictures& operator=(const TilePictures&) = delete;

    const TileMap& map() const { return *map_; }
    /// The picture of a raw tile id (flags ignored); false when no tileset holds it.
    bool find(uint32_t gid, Picture& out) const;

private:
    struct Sheet {
        Texture* image = nullptr;
        std::map<uint32_t, Texture*> collection;
    };

    std::shared_ptr<const TileMap> map_;
    std::vector<Sheet> sheets_; // parallel to the map's tilesets
};

} // namespace qh
