// Reader of TMX map files into TileMap (see TileMap.h for the module and
// TMX_NOTES.md beside it for what is read and the caps).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "engine/base/Vec2.h"
#include "engine/tilemap/ObjectGroupReader.h"
#include "engine/tilemap/TileMap.h"

namespace qh {

class TmxFile;

/// Reads maps, their external tilesets (".tsx") and object templates (".tx"), the latter two
/// named relative to the file that names them and found through the asset search paths. Faults
/// are logged with Log::error, naming the file and the place: an unreadable or malformed map
/// file or a root other than <map> give no map; a bad value reads as its default; a broken tile
/// layer, tileset, chunk or object is skipped, and a cell whose tile no tileset holds is empty.
class TmxReader {
public:
    /// Group layers nested deeper than this are skipped with an error line.
    static constexpr int kMaxGroupDepth = 64;
    /// Most cells in one tile layer (an infinite layer: its chunks' bounding box).
    static constexpr size_t kMaxLayerCells = 1u << 20;
    /// Largest chunk x or y of an infinite map, in tiles, either side of the origin.
    static constexpr long long kMaxChunkCoordinate = 1 << 24;
    /// Most cells in all tile layers of a map.
    static constexpr size_t kMaxMapCells = 1u << 22;

    /// Reads the map file found through the asset search paths (or by full path); null on failure.
    static std::unique_ptr<TileMap> read(const std::string& file);
    /// Parses TMX text; `name` stands for the file in error lines and is where relative file
    /// names start from. Null on failure.
    static std::unique_ptr<TileMap> parse(std::string_view text, const std::string& name);

private:
    /// What group layers hand down to the layers they hold.
    struct Inherited {
        Vec2 offset;
        float opacity = 1;
        bool visible = true;
    };
    struct Chunk;

    TmxReader(const TmxFile& file, TileMap& map);
    static std::unique_ptr<TileMap> guarded(const std::string& name,
                                            const std::function<std::unique_ptr<TileMap>()>& read);
    static std::unique_ptr<TileMap> build(const TmxFile& file);
    void readMap();
    /// False (logged once) when the map's sizes leave no room for tile layers.
    bool tilesUsable();
    void readTilesets();
    /// False (logged) when the tileset's first id cannot follow the last tileset's; a range that
    /// overlaps the last one's is logged and kept.
    bool fitsAfterLast(pugi::xml_node element, const Tileset& tileset) const;
    void readLayers(pugi::xml_node parent, const Inherited& inherited, int depth);
    Inherited combine(pugi::xml_node element, const std::string& context, const Inherited& inherited) const;
    void readTileLayer(pugi::xml_node element, const Inherited& inherited);
    bool readFiniteCells(pugi::xml_node layerElement, pugi::xml_node data, const std::string& context,
                         TileLayer& layer);
    bool readChunks(pugi::xml_node data, const std::string& context, TileLayer& layer);
    /// Takes `cells` from the map's budget; false (logged) when the layer is to be skipped.
    bool claimCells(pugi::xml_node element, const std::string& context, long long cells);
    void clearUnknownTiles(pugi::xml_node element, const std::string& context, TileLayer& layer) const;

    const TmxFile& file_;
    TileMap& map_;
    std::optional<ObjectGroupReader> objects_; // made once the map's height is known
    std::optional<bool> tilesUsable_;
    size_t cellsUsed_ = 0;
};

} // namespace qh
