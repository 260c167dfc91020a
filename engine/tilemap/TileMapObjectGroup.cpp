/*
 * Looks up a group's property by name, falling back to a shared none value.
 */
#include "engine/tilemap/TileMapObjectGroup.h"

namespace qh {

const Value& TileMapObjectGroup::property(const std::string& name) const {
    static const Value none;
    auto it = properties_.find(name);
    return it == properties_.end() ? none : it->second;
}

} // namespace qh
