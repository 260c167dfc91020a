// The properties of one map object: a view of its map's PropertyArena, which
// it keeps alive (see TileMap.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/base/Value.h"

namespace qh {

class PropertyArena;

class ObjectProperties {
public:
    size_t size() const { return end_ - begin_; }
    bool empty() const { return end_ == begin_; }
    /// The named property: an int, double, bool or string value; a none value when absent.
    Value get(std::string_view name) const;
    /// Every property by name.
    ValueMap toMap() const;

private:
    friend class ObjectGroupReader;

    std::shared_ptr<const PropertyArena> arena_;
    uint32_t begin_ = 0;
    uint32_t end_ = 0;
};

} // namespace qh
