// Where a map's object properties are kept while the map lives: every name and
// string in one text, numbers already converted, so reading a gate with
// thousands of properties makes no allocation per property (see TileMap.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Value.h"

namespace qh {

class PropertyArena {
public:
    /// Makes room for the properties a file of this size may hold.
    void reserve(size_t fileBytes);
    /// Starts the properties of one object; returns where they begin.
    uint32_t begin() const { return uint32_t(entries_.size()); }
    /// Adds a string property.
    void addText(std::string_view name, std::string_view text);
    /// Adds an int, float or bool property, already read.
    void addValue(std::string_view name, const Value& value);
    /// Ends an object's properties, keeping the last of each name; returns where they end.
    uint32_t finish(uint32_t begin);

    /// The named property among [begin, end), or a none value.
    Value find(uint32_t begin, uint32_t end, std::string_view name) const;
    /// Every property among [begin, end) by name.
    ValueMap toMap(uint32_t begin, uint32_t end) const;

private:
    enum class Kind : uint8_t { Text, Int, Double, Bool };
    struct Entry {
        uint32_t name, nameSize;
        uint32_t text, textSize; // Text only
        Kind kind;
        union {
            int i;
            double d;
            bool b;
        } number;
    };
    uint32_t store(std::string_view s);
    std::string_view nameOf(const Entry& e) const { return {text_.data() + e.name, e.nameSize}; }
    Value valueOf(const Entry& e) const;

    std::string text_;
    std::vector<Entry> entries_;
};

} // namespace qh
