// A named object layer of a tile map (see TileMap.h for the module).
#pragma once

#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/tilemap/TileMapObject.h"

namespace qh {

/// An object layer: its name, properties and objects in the editor's order.
class TileMapObjectGroup {
public:
    const std::string& name() const { return name_; }
    /// Objects in the order the map lists them.
    const std::vector<TileMapObject>& objects() const { return objects_; }
    /// Properties by name: int, double, bool or string values.
    const ValueMap& properties() const { return properties_; }
    /// The named property, or a none value when the group has none of that name.
    const Value& property(const std::string& name) const;
    /// Visibility and opacity 0..1, those of the enclosing group layers applied.
    bool isVisible() const { return visible_; }
    float opacity() const { return opacity_; }

private:
    friend class ObjectGroupReader;

    std::string name_;
    std::vector<TileMapObject> objects_;
    ValueMap properties_;
    bool visible_ = true;
    float opacity_ = 1;
};

} // namespace qh
