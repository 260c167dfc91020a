/*
 * Fills a Tileset from its XML element, which sits in the map or is the root of a file the map
 * names. The first id comes from the map's element; readBody takes the rest, checking the tile
 * size, reading the tiles' own descriptions, and then either cutting one picture into a grid or
 * counting a collection by its largest id. Later steps use sizes stored by earlier ones, so their
 * order matters. A failed read leaves a fresh Tileset with a tile count of 0, for which it finds
 * no picture.
 */
#include "engine/tilemap/TilesetReader.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/tilemap/Tileset.h"
#include "engine/tilemap/TmxFile.h"

namespace qh {

namespace {
struct Alignment {
    const char* name;
    Vec2 anchor; // fraction of the picture, x right, y down
};
// "unspecified" is bottom-left in the orthogonal maps the game uses.
constexpr Alignment kAlignments[] = {
    {"unspecified", {0, 1}}, {"bottomleft", {0, 1}},   {"bottom", {0.5f, 1}}, {"bottomright", {1, 1}},
    {"left", {0, 0.5f}},     {"center", {0.5f, 0.5f}}, {"right", {1, 0.5f}},  {"topleft", {0, 0}},
    {"top", {0.5f, 0}},      {"topright", {1, 0}},
};

/// Spacing or margin: 0..kMaxTilePixels.
int gap(const TmxFile& file, pugi::xml_node element, const char* attr, const std::string& context) {
    // The upper limit also bounds the sums in Tileset::picture: column or row 65535 times 4096 +
    // 4096 pixels, plus the margin, stays below 2^29 and fits an int.
    int v = file.intAttribute(element, attr, context);
    if (v >= 0 && v <= TilesetReader::kMaxTilePixels)
        return v;
    file.error(element, context + ": " + attr + " " + std::to_string(v) + " is not within 0.." +
                            std::to_string(TilesetReader::kMaxTilePixels) + "; using 0");
    return 0;
}
} // namespace

bool TilesetReader::read(const TmxFile& file, pugi::xml_node element, Tileset& out) {
    // First ids are the map's own numbering, so this comes from the map's element even when the
    // body is in another file. It is stored before anything can fail, because TmxReader keeps a
    // failed tileset to hold its place in the id range.
    out.firstGid_ = file.tileIdAttribute(element, "firstgid", "tileset");
    pugi::xml_attribute source = element.attribute("source");
    if (!source)
        return readBody(file, element, out);
    std::string name = file.resolve(element, source.value());
    if (name.empty())
        return false;
    std::unique_ptr<TmxFile> external = TmxFile::open(name, "tsx", "tileset");
    if (!external) {
        file.error(element,
                   "tileset " + TmxFile::quoted(source.value()) + " not loaded; its tiles draw nothing");
        return false;
    }
    out.source_ = name;
    // The nodes belong to external, which has to live until readBody returns. Passing it as the
    // file makes picture paths relative to the tileset's own folder. readBody does not look at
    // "source", so one external file cannot lead to another.
    return readBody(*external, external->root(), out);
}

bool TilesetReader::readBody(const TmxFile& file, pugi::xml_node element, Tileset& out) {
    out.name_ = element.attribute("name").value();
    std::string context = "tileset " + TmxFile::quoted(out.name_);
    int tw = file.intAttribute(element, "tilewidth", context);
    int th = file.intAttribute(element, "tileheight", context);
    if (tw <= 0 || th <= 0 || tw > kMaxTilePixels || th > kMaxTilePixels) {
        file.error(element, context + ": tile size " + std::to_string(tw) + " x " + std::to_string(th) +
                                " is not within 1.." + std::to_string(kMaxTilePixels) +
                                "; its tiles draw nothing");
        return false;
    }
    // Stored before the tiles are read, since readTile falls back on this size.
    out.tileWidth_ = tw;
    out.tileHeight_ = th;
    out.spacing_ = gap(file, element, "spacing", context);
    out.margin_ = gap(file, element, "margin", context);
    if (pugi::xml_attribute align = element.attribute("objectalignment")) {
        auto* match = std::find_if(std::begin(kAlignments), std::end(kAlignments), [&](const Alignment& a) {
            return std::strcmp(a.name, align.value()) == 0;
        });
        // Without a match the anchor keeps its default {0, 1}, the same as bottomleft in the
        // table.
        if (match == std::end(kAlignments))
            file.error(element, context + ": unknown objectalignment " + TmxFile::quoted(align.value()) +
                                    "; using bottomleft");
        else
            out.objectAnchor_ = match->anchor;
    }
    if (pugi::xml_node offset = element.child("tileoffset"))
        out.tileOffset_ = {file.floatAttribute(offset, "x", context),
                           file.floatAttribute(offset, "y", context)};
    for (pugi::xml_node tile : element.children("tile"))
        readTile(file, tile, context, out);
    // A picture of the tileset's own decides the kind. Without one the count comes from the last
    // key of the ordered map: tiles 0, 3 and 7 give 8, and Tileset::picture finds nothing for 5.
    if (pugi::xml_node image = element.child("image"))
        return cutImage(file, element, context, image, out);
    // An image collection: every tile brings its own picture.
    out.tileCount_ = out.tiles_.empty() ? 0 : static_cast<int>(out.tiles_.rbegin()->first) + 1;
    return true;
}

void TilesetReader::readTile(const TmxFile& file, pugi::xml_node element, const std::string& context,
                             Tileset& out) {
    // The fallback -1 sends a missing or malformed id into the range check; a fallback of 0 would
    // write over tile 0.
    int id = file.intAttribute(element, "id", context, -1);
    if (id < 0 || id >= kMaxTiles) {
        file.error(element, context + ": tile id " + TmxFile::quoted(element.attribute("id").value()) +
                                " is not within 0.." + std::to_string(kMaxTiles - 1) + "; skipped");
        return;
    }
    // A repeated id gets the same entry again: the class is replaced, properties are merged, and
    // the picture stays unless the new element has one.
    Tileset::Tile& tile = out.tiles_[static_cast<uint32_t>(id)];
    std::string tileContext = context + " tile " + std::to_string(id);
    pugi::xml_attribute type = element.attribute("type");
    tile.type = (type ? type : element.attribute("class")).value();
    file.readProperties(element, tileContext, tile.properties);
    if (pugi::xml_node image = element.child("image")) {
        tile.image = file.resolve(image, image.attribute("source").value());
        tile.imageWidth = std::max(0, file.intAttribute(image, "width", tileContext));
        tile.imageHeight = std::max(0, file.intAttribute(image, "height", tileContext));
        // One missing side discards both, so a picture that gives only width 48 in a tileset of 32
        // x 32 cells counts as 32 x 32.
        if (tile.imageWidth == 0 || tile.imageHeight == 0) {
            tile.imageWidth = out.tileWidth_;
            tile.imageHeight = out.tileHeight_;
        }
    }
}

bool TilesetReader::cutImage(const TmxFile& file, pugi::xml_node element, const std::string& context,
                             pugi::xml_node image, Tileset& out) {
    out.image_ = file.resolve(image, image.attribute("source").value());
    if (out.image_.empty())
        return false;
    // n tiles take 2 * margin + n * tile + (n - 1) * spacing pixels. Solved for n, width 272 with
    // margin 1, spacing 2 and tile 32 gives (272 - 2 + 2) / 34 = 8. A missing picture size reads
    // as 0 and fits no tile.
    auto fit = [&](const char* attr, int tile) {
        long long span = file.intAttribute(image, attr, context);
        long long n = (span - 2LL * out.margin_ + out.spacing_) / (tile + out.spacing_);
        return static_cast<int>(std::clamp(n, 0LL, static_cast<long long>(kMaxTiles)));
    };
    int fitColumns = fit("width", out.tileWidth_);
    int fitRows = fit("height", out.tileHeight_);
    out.columns_ = std::min(file.intAttribute(element, "columns", context, fitColumns), kMaxTiles);
    long long fitCount = static_cast<long long>(std::max(out.columns_, 0)) * fitRows;
    // The computed count serves only when tilecount is absent or malformed. Capped at kMaxTiles +
    // 1 it fits an int and still trips the limit check below.
    int count =
        file.intAttribute(element, "tilecount", context,
                          static_cast<int>(std::min(fitCount, static_cast<long long>(kMaxTiles) + 1)));
    if (out.columns_ <= 0 || count <= 0) {
        file.error(element, context + ": no tile fits its picture (columns " + std::to_string(out.columns_) +
                                ", tilecount " + std::to_string(count) + "); its tiles draw nothing");
        out.tileCount_ = 0;
        return false;
    }
    if (count > kMaxTiles) {
        file.error(element, context + ": " + std::to_string(count) + " tiles, more than " +
                                std::to_string(kMaxTiles) + "; the rest draw nothing");
        count = kMaxTiles;
    }
    out.tileCount_ = count;
    return true;
}

} // namespace qh
