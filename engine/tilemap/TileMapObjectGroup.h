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

  private:
    friend class ObjectGroupReader;

    std::string name_;
    std::vector<TileMapObject> objects_;
    ValueMap properties_;
};

} // namespace qh
