/*
 * Looks up an object's property, falling back to one shared none value.
 */
#include "engine/tilemap/TileMapObject.h"

namespace qh {

const Value& TileMapObject::property(const std::string& name) const {
    static const Value none;
    auto it = properties.find(name);
    return it == properties.end() ? none : it->second;
}

} // namespace qh
