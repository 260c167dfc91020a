// One object of a tile map's object group (see TileMap.h for the module).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Value.h"
#include "engine/base/Vec2.h"
#include "engine/tilemap/ObjectProperties.h"

namespace qh {

/// One object of an object group, as the editor placed it.
struct TileMapObject {
    /// Editor's object id; 0 when the map gives none.
    int id = 0;
    std::string name;
    /// The "type" attribute, or "class" as newer editor versions write it. Unset attributes and
    /// properties come from the object's template, when it has one.
    std::string type;
    /// Position in map pixels, y down, as the editor wrote it: a rectangle's top-left corner, a
    /// tile object's anchor (its tileset's object alignment; bottom-left by default).
    float x = 0;
    float y = 0;
    /// Size in map pixels; 0 for points. A tile object without one takes its tile's size.
    float width = 0;
    float height = 0;
    /// Degrees clockwise around (x, y); not applied to gamePosition.
    float rotation = 0;
    bool visible = true;
    /// Raw tile id of a tile object, flip flags included (see TileGid); 0 for other objects.
    uint32_t gid = 0;
    /// The lower-left corner of the object's box in game space (y up from the map's bottom
    /// edge), the offsets of its group layers included.
    Vec2 gamePosition;
    /// Properties by name: int, double, bool or string values.
    ObjectProperties properties;

    /// The named property, or a none value when the object has none of that name.
    Value property(std::string_view name) const { return properties.get(name); }
};

} // namespace qh
