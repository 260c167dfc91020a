// The pictures of a tile map's tiles, loaded once through the texture cache
// and kept while the map is drawn (see TileMap.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

namespace qh {

class Texture;
class TileMap;

class TilePictures {
public:
    /// How a cell's tile is drawn, its flips applied.
    struct Picture {
        Texture* texture = nullptr;
        /// Whole texture pixels (y down), upright; a diagonal flip is already in the texture.
        Rect texels;
        bool flipX = false;
        bool flipY = false;
        /// Drawing shift of its tileset, in pixels (y down).
        Vec2 offset;
    };

    /// Most pixels of turned copies one map makes, so a file cannot make it take gigabytes.
    static constexpr size_t kMaxTransposedPixels = 1u << 22;

    /// Loads every tileset's picture; a missing one draws as the texture cache's placeholder.
    explicit TilePictures(std::shared_ptr<const TileMap> map);
    ~TilePictures();
    TilePictures(const TilePictures&) = delete;
    TilePictures& operator=(const TilePictures&) = delete;

    const TileMap& map() const { return *map_; }
    /// The picture of a raw tile id, flips included; false when no tileset holds the tile.
    bool find(uint32_t gid, Picture& out) const;

private:
    struct Sheet {
        Texture* image = nullptr;
        std::map<uint32_t, Texture*> collection;
    };
    /// Logs a picture whose size is not the one its map states.
    static void checkSize(const std::string& context, const Texture* picture, Size stated);
    /// The picture with its transparent colour keyed out (a copy: the cache's stays as it is).
    static Texture* keyed(Texture* picture, const std::optional<Color3B>& trans);
    /// The tile's picture with x and y swapped, made on first use: the software renderer draws
    /// a quad as an upright copy, which can flip but not swap the axes.
    Texture* transposed(uint32_t id, Texture* source, const Rect& texels) const;

    std::shared_ptr<const TileMap> map_;
    std::vector<Sheet> sheets_; // parallel to the map's tilesets
    mutable std::map<uint32_t, Texture*> transposed_;
    mutable size_t transposedPixels_ = 0;
};

} // namespace qh
