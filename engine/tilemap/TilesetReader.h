// Reads a <tileset> element of a map or template, embedded or in a ".tsx"
// file of its own, into a Tileset (see TileMap.h).
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "engine/base/Color.h"
#include "engine/base/Rect.h"

namespace qh {

class Tileset;
class TmxFile;

class TilesetReader {
public:
    /// Largest tile width or height, in pixels.
    static constexpr int kMaxTilePixels = 4096;
    /// Most tiles in one tileset (in a collection: largest tile id + 1).
    static constexpr int kMaxTiles = 1 << 16;
    /// Most tilesets in one map, those its templates bring included.
    static constexpr size_t kMaxTilesets = 256;

    /// Reads the tileset and its first id, following "source" relative to `file`. False (logged)
    /// when the tileset cannot be used; `out` then keeps its first id and holds no tile, so the
    /// ids in its range draw nothing rather than another tileset's tiles.
    static bool read(const TmxFile& file, pugi::xml_node element, Tileset& out);

private:
    /// A picture an <image> names: its asset name, its size (as stated, else as the PNG header
    /// gives it) and its transparent colour.
    struct Image {
        std::string name;
        int width = 0;
        int height = 0;
        std::optional<Color3B> trans;
        /// True when the <image> gives its size itself.
        bool stated = false;
    };

    static Image readImage(const TmxFile& file, pugi::xml_node image, const std::string& context);
    /// The rectangle of its picture a collection tile shows: its own x, y, width and height when
    /// it states them and they lie inside the picture, else the whole picture.
    static Rect tileRect(const TmxFile& file, pugi::xml_node element, const std::string& context, const Image& image);
    static bool readBody(const TmxFile& file, pugi::xml_node element, Tileset& out);
    static void readTile(const TmxFile& file, pugi::xml_node element, const std::string& context, Tileset& out);
    static bool cutImage(const TmxFile& file, pugi::xml_node element, const std::string& context, const Image& image,
                         Tileset& out);
};

} // namespace qh
