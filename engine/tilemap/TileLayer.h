// One tile layer of a tile map (see TileMap.h for the module).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/base/Vec2.h"

namespace qh {

/// A grid of raw tile ids (flip flags kept, see TileGid), row by row from the top.
class TileLayer {
public:
    const std::string& name() const { return name_; }
    const ValueMap& properties() const { return properties_; }
    /// The named property, or a none value.
    const Value& property(const std::string& name) const;
    /// Visibility and opacity 0..1, those of the enclosing group layers applied.
    bool isVisible() const { return visible_; }
    float opacity() const { return opacity_; }
    /// Drawing offset in pixels (y down), the enclosing group layers' added.
    Vec2 offset() const { return offset_; }

    /// The grid's top-left cell in map tiles; not 0 only in infinite maps, whose chunks may lie
    /// left of or above the origin.
    int originX() const { return originX_; }
    int originY() const { return originY_; }
    /// Grid size in tiles.
    int width() const { return width_; }
    int height() const { return height_; }
    /// Raw id of the cell at map tile (x, y), flags included; 0 outside the grid.
    uint32_t cell(int x, int y) const;
    /// Global tile id of that cell, flags cleared.
    uint32_t gidAt(int x, int y) const;

private:
    friend class TmxReader;

    std::string name_;
    ValueMap properties_;
    bool visible_ = true;
    float opacity_ = 1;
    Vec2 offset_;
    int originX_ = 0;
    int originY_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> cells_;
};

} // namespace qh
