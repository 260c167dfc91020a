#include "engine/tilemap/TileMap.h"

namespace qh {

const TileMapObjectGroup* TileMap::objectGroup(const std::string& name) const {
    for (const TileMapObjectGroup& group : objectGroups_) {
        if (group.name() == name)
            return &group;
    }
    return nullptr;
}

const Value& TileMap::property(const std::string& name) const {
    static const Value none;
    auto it = properties_.find(name);
    return it == properties_.end() ? none : it->second;
}

} // namespace qh
