/*
 * Answers lookups by name or raw tile id in a map already read, giving null, or a shared empty
 * value where a reference is returned, when nothing matches.
 */
#include "engine/tilemap/TileMap.h"

#include "engine/tilemap/TileGid.h"

namespace qh {

namespace {
template <typename T> const T* findByName(const std::vector<T>& list, const std::string& name) {
    for (const T& item : list) {
        if (item.name() == name) return &item;
    }
    return nullptr;
}
} // namespace

const Tileset* TileMap::tilesetFor(uint32_t gid) const { return Tileset::find(tilesets_, gid); }

const ValueMap& TileMap::tileProperties(uint32_t gid) const {
    static const ValueMap none;
    const Tileset* tileset = tilesetFor(gid);
    // Tiles are stored by local id, so the flip flags are stripped and firstGid subtracted: id 105
    // in a tileset starting at 101 is local tile 4. tilesetFor picks a tileset whose firstGid is
    // not above the id, so the subtraction cannot wrap.
    const Tileset::Tile* tile = tileset ? tileset->tile(TileGid::decode(gid).id - tileset->firstGid()) : nullptr;
    return tile ? tile->properties : none;
}

const TileLayer* TileMap::tileLayer(const std::string& name) const { return findByName(tileLayers_, name); }

const TileMapObjectGroup* TileMap::objectGroup(const std::string& name) const {
    return findByName(objectGroups_, name);
}

const Value& TileMap::property(const std::string& name) const {
    static const Value none;
    auto it = properties_.find(name);
    return it == properties_.end() ? none : it->second;
}

} // namespace qh
