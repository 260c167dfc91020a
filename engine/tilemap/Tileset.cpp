/*
 * Works out which tileset an id belongs to and where a tile's picture lies. find maps a raw id to
 * a tileset by first id alone; the other methods take local ids and reject those outside the tile
 * count or in a collection's gaps.
 */
#include "engine/tilemap/Tileset.h"

#include <algorithm>

#include "engine/tilemap/TileGid.h"

namespace qh {

const Tileset::Tile* Tileset::tile(uint32_t localId) const {
    auto it = tiles_.find(localId);
    return it == tiles_.end() ? nullptr : &it->second;
}

bool Tileset::hasTile(uint32_t localId) const {
    // Asked of every cell of a map: answered without working out the picture's rectangle.
    if (localId >= static_cast<uint32_t>(tileCount_)) return false;
    if (!isCollection()) return columns_ > 0;
    const Tile* t = tile(localId);
    return t && !t->image.empty();
}

Tileset::Picture Tileset::picture(uint32_t localId) const {
    if (localId >= static_cast<uint32_t>(tileCount_)) return {};
    if (isCollection()) {
        const Tile* t = tile(localId);
        if (!t || t->image.empty()) return {};
        return {&t->image, t->rect};
    }
    if (columns_ <= 0) return {};
    int column = static_cast<int>(localId % uint32_t(columns_));
    int row = static_cast<int>(localId / uint32_t(columns_));
    // Each step covers a tile and the gap after it. With 4 columns, 32 px tiles, spacing 2 and
    // margin 1, local tile 6 is column 2, row 1, so x = 1 + 2 * 34 = 69 and y = 35.
    float x = float(margin_ + column * (tileWidth_ + spacing_));
    float y = float(margin_ + row * (tileHeight_ + spacing_));
    return {&image_, Rect(x, y, float(tileWidth_), float(tileHeight_))};
}

const Tileset* Tileset::find(const std::vector<Tileset>& tilesets, uint32_t gid) {
    uint32_t id = TileGid::decode(gid).id;
    auto after = std::upper_bound(tilesets.begin(), tilesets.end(), id,
                                  [](uint32_t v, const Tileset& t) { return v < t.firstGid(); });
    if (id == 0 || after == tilesets.begin()) return nullptr;
    // The last tileset starting at or below the id: with first ids 1 and 101, id 100 gives the
    // first and 101 the second. An id past the last tileset's end still gets that tileset, and
    // picture then refuses it.
    return &*(after - 1);
}

} // namespace qh
