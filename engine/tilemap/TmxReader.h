// Reader of TMX map files into TileMap (see TileMap.h for the module).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/tilemap/TileMap.h"

namespace qh {

/// Reads what the game uses from TMX maps; tile layers, image layers and tilesets are skipped.
/// Faults are logged with Log::error, naming the file: an unreadable file, malformed XML or a
/// root other than <map> give no map; a bad number in an attribute or property reads as 0.
class TmxReader {
  public:
    /// Group layers nested deeper than this are skipped with an error line.
    static constexpr int kMaxGroupDepth = 64;

    /// Reads and parses the map file at the full path; null on failure.
    static std::unique_ptr<TileMap> load(const std::string& fullPath);
    /// Parses TMX text; name is the file name used in error lines. Null on failure.
    static std::unique_ptr<TileMap> parse(std::string_view text, const std::string& name);
};

} // namespace qh
