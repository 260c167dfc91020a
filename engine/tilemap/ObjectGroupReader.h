// Reads a map's object groups: objects with typed properties, tile objects,
// and object templates (".tx") whose attributes and properties an instance
// takes unless it states its own (see TileMap.h).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/base/Vec2.h"

namespace qh {

class PropertyArena;
class TileMapObjectGroup;
class Tileset;
class TmxFile;
struct TileMapObject;

class ObjectGroupReader {
public:
    /// Most distinct template files one map may use.
    static constexpr size_t kMaxTemplates = 256;

    /// Reads objects of `map` whose tiles are looked up (and template tilesets appended) in
    /// `tilesets`; `mapHeight` (pixels) is the line game-space y is measured up from.
    ObjectGroupReader(const TmxFile& map, std::vector<Tileset>& tilesets, float mapHeight);
    ~ObjectGroupReader();

    /// How an object group is shown: its own offset (pixels, y down), opacity and visibility
    /// with those of its enclosing group layers applied.
    struct Shown {
        Vec2 offset;
        float opacity = 1;
        bool visible = true;
    };
    /// Reads an <objectgroup>.
    void read(pugi::xml_node element, const Shown& shown, TileMapObjectGroup& out);

private:
    struct Template;

    /// False when the object is to be skipped.
    bool readObject(pugi::xml_node element, Vec2 offset, TileMapObject& out);
    void readAttributes(const TmxFile& file, pugi::xml_node element, const std::string& context, TileMapObject& out);
    Template* findTemplate(pugi::xml_node at, const std::string& relative, const std::string& context);
    std::unique_ptr<Template> loadTemplate(const std::string& name);
    /// Moves a template's tile id into the map's ids; 0 when its tileset cannot be had.
    uint32_t mapTemplateGid(Template& t, uint32_t gid, const std::string& context);
    uint32_t tilesetFirstGidInMap(Template& t);
    /// Clears a tile id that names no tile, gives a tile object without a size its tile's, and
    /// returns where in its picture its (x, y) sits.
    Vec2 checkTile(pugi::xml_node element, const std::string& context, TileMapObject& out);
    void place(Vec2 offset, Vec2 anchor, TileMapObject& out) const;

    const TmxFile& map_;
    std::vector<Tileset>& tilesets_;
    float mapHeight_;
    std::map<std::string, std::unique_ptr<Template>> templates_;
    std::shared_ptr<PropertyArena> arena_; // the properties of all the map's objects
};

} // namespace qh
