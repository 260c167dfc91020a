// One object of a tile map's object group (see TileMap.h for the module).
#pragma once

#include <string>

#include "engine/base/Value.h"

namespace qh {

/// One object of an object group, as the editor placed it.
struct TileMapObject {
    /// Editor's object id; 0 when the map gives none.
    int id = 0;
    std::string name;
    /// The "type" attribute, or "class" as newer editor versions write it.
    std::string type;
    /// Position in map pixels, y down. For a rectangle this is its top-left corner, so in game
    /// coordinates its top is TileMap::toGameY(y) and its bottom TileMap::toGameY(y + height);
    /// the editor places a tile object (one with a gid) by its bottom-left corner instead.
    float x = 0;
    float y = 0;
    /// Size in map pixels; 0 for points.
    float width = 0;
    float height = 0;
    /// Properties by name: int, double, bool or string values.
    ValueMap properties;

    /// The named property, or a none value when the object has none of that name.
    const Value& property(const std::string& name) const;
};

} // namespace qh
