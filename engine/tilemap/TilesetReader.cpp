/*
 * Fills a Tileset from its XML element, following a reference to an external file when there is
 * one. The body is read in a fixed order: tile size and gaps first, then the tiles, then the sheet
 * picture, since each later step uses the earlier values. A sheet picture makes the tileset a grid
 * cut by cutImage; without one it is a collection whose tiles carry their pictures. Faults are
 * reported on the file they occur in. Most fall back to a default, while those that leave nothing
 * to draw return false.
 */
#include "engine/tilemap/TilesetReader.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>
#include <string_view>

#include "engine/assets/FileUtils.h"
#include "engine/assets/PngHeader.h"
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

/// "RRGGBB", with or without a leading '#', as the editor writes a transparent colour.
std::optional<Color3B> colourOf(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    uint32_t rgb = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), rgb, 16);
    // Exactly six digits must remain and all must be consumed, so "#FFF" and "12345G" give no
    // colour, while "#FF8000" gives 255, 128, 0.
    if (text.size() != 6 || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return Color3B{uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)};
}

/// Spacing or margin: 0..kMaxTilePixels.
int gap(const TmxFile& file, pugi::xml_node element, const char* attr, const std::string& context) {
    // A value out of range becomes 0, so the grid arithmetic in cutImage never meets a negative
    // gap.
    int v = file.intAttribute(element, attr, context);
    if (v >= 0 && v <= TilesetReader::kMaxTilePixels) return v;
    file.error(element, context + ": " + attr + " " + std::to_string(v) + " is not within 0.." +
                            std::to_string(TilesetReader::kMaxTilePixels) + "; using 0");
    return 0;
}
} // namespace

bool TilesetReader::read(const TmxFile& file, pugi::xml_node element, Tileset& out) {
    // The first id belongs to the map's own element, not to the external file, and is set before
    // anything can fail.
    out.firstGid_ = file.tileIdAttribute(element, "firstgid", "tileset");
    pugi::xml_attribute source = element.attribute("source");
    if (!source) return readBody(file, element, out);
    std::string name = file.resolve(element, source.value());
    if (name.empty()) return false;
    std::unique_ptr<TmxFile> external = TmxFile::open(name, "tsx", "tileset");
    if (!external) {
        file.error(element, "tileset " + TmxFile::quoted(source.value()) + " not loaded; its tiles draw nothing");
        return false;
    }
    out.source_ = name;
    // From here the external file is the context, so picture names resolve and errors are reported
    // against it rather than the map. readBody does not look at a source attribute, so references
    // are followed one level deep.
    return readBody(*external, external->root(), out);
}

bool TilesetReader::readBody(const TmxFile& file, pugi::xml_node element, Tileset& out) {
    out.name_ = element.attribute("name").value();
    std::string context = "tileset " + TmxFile::quoted(out.name_);
    int tw = file.intAttribute(element, "tilewidth", context);
    int th = file.intAttribute(element, "tileheight", context);
    // Both sizes must be positive because cutImage divides by tile size plus spacing; the upper
    // limit keeps the products small.
    if (tw <= 0 || th <= 0 || tw > kMaxTilePixels || th > kMaxTilePixels) {
        file.error(element, context + ": tile size " + std::to_string(tw) + " x " + std::to_string(th) +
                                " is not within 1.." + std::to_string(kMaxTilePixels) + "; its tiles draw nothing");
        return false;
    }
    out.tileWidth_ = tw;
    out.tileHeight_ = th;
    out.spacing_ = gap(file, element, "spacing", context);
    out.margin_ = gap(file, element, "margin", context);
    if (pugi::xml_attribute align = element.attribute("objectalignment")) {
        auto* match = std::find_if(std::begin(kAlignments), std::end(kAlignments),
                                   [&](const Alignment& a) { return std::strcmp(a.name, align.value()) == 0; });
        // An unknown name leaves objectAnchor_ at its default (0, 1), which is bottom-left.
        if (match == std::end(kAlignments))
            file.error(element,
                       context + ": unknown objectalignment " + TmxFile::quoted(align.value()) + "; using bottomleft");
        else out.objectAnchor_ = match->anchor;
    }
    if (pugi::xml_node offset = element.child("tileoffset"))
        out.tileOffset_ = {file.floatAttribute(offset, "x", context), file.floatAttribute(offset, "y", context)};
    // Tiles are read for both kinds of tileset: a grid's tiles can carry a type and properties
    // too. It must come before the tile count of a collection, which is taken from the largest id
    // stored.
    for (pugi::xml_node tile : element.children("tile")) readTile(file, tile, context, out);
    if (pugi::xml_node image = element.child("image"))
        return cutImage(file, element, context, readImage(file, image, context), out);
    // An image collection: every tile brings its own picture.
    out.tileCount_ = out.tiles_.empty() ? 0 : static_cast<int>(out.tiles_.rbegin()->first) + 1;
    // A collection without tiles is still a successful read; its count is 0, so it yields no
    // pictures.
    return true;
}

void TilesetReader::readTile(const TmxFile& file, pugi::xml_node element, const std::string& context, Tileset& out) {
    // The default of -1 makes a missing id fail the range check below instead of passing for tile
    // 0.
    int id = file.intAttribute(element, "id", context, -1);
    if (id < 0 || id >= kMaxTiles) {
        file.error(element, context + ": tile id " + TmxFile::quoted(element.attribute("id").value()) +
                                " is not within 0.." + std::to_string(kMaxTiles - 1) + "; skipped");
        return;
    }
    // A repeated id reaches the same entry: the later element replaces its type, and its picture
    // if it brings one.
    Tileset::Tile& tile = out.tiles_[static_cast<uint32_t>(id)];
    std::string tileContext = context + " tile " + std::to_string(id);
    pugi::xml_attribute type = element.attribute("type");
    tile.type = (type ? type : element.attribute("class")).value();
    file.readProperties(element, tileContext, tile.properties);
    if (pugi::xml_node image = element.child("image")) {
        Image read = readImage(file, image, tileContext);
        // With no usable size from the file or the picture's header, the tileset's cell size
        // stands in, so that tileRect has a non-empty picture to measure against.
        if (read.width <= 0 || read.height <= 0) {
            read.width = out.tileWidth_;
            read.height = out.tileHeight_;
        }
        tile.image = std::move(read.name);
        tile.trans = read.trans;
        tile.rect = tileRect(file, element, tileContext, read);
        // Only a size the file states is recorded. One taken from the header or the fallback stays
        // 0 here, so TilePictures has nothing to compare.
        if (read.stated) tile.imageSize = Size(float(read.width), float(read.height));
    }
}

// Gets the picture's name, size and key colour without decoding it. The size comes from the
// attributes when both are present, otherwise from the PNG header; if that cannot be read either,
// the attribute values stand and the caller deals with them.
TilesetReader::Image TilesetReader::readImage(const TmxFile& file, pugi::xml_node image, const std::string& context) {
    Image out;
    out.name = file.resolve(image, image.attribute("source").value());
    out.width = file.intAttribute(image, "width", context);
    out.height = file.intAttribute(image, "height", context);
    if (pugi::xml_attribute trans = image.attribute("trans")) {
        out.trans = colourOf(trans.value());
        if (!out.trans)
            file.error(image, context + ": trans " + TmxFile::quoted(trans.value()) +
                                  " is not a colour RRGGBB; nothing is keyed out");
    }
    // A stated size is checked against the picture when it loads (TilePictures), not here: a
    // gate's read must not open its pictures.
    out.stated = image.attribute("width") && image.attribute("height");
    // A fully stated size needs no file access, and an empty name leaves no file to look for.
    if (out.stated || out.name.empty()) return out;
    std::string path = FileUtils::shared().fullPathForFilename(out.name);
    std::string fault;
    // A missing picture is reported once, by the texture cache, when it is drawn.
    if (std::optional<PngHeader> header = path.empty() ? std::nullopt : PngHeader::readFile(path, fault)) {
        out.width = header->width;
        out.height = header->height;
    }
    return out;
}

Rect TilesetReader::tileRect(const TmxFile& file, pugi::xml_node element, const std::string& context,
                             const Image& image) {
    const Rect whole(0, 0, float(image.width), float(image.height));
    // A single one of the four attributes is enough to mean a cut rectangle.
    if (!element.attribute("width") && !element.attribute("height") && !element.attribute("x") &&
        !element.attribute("y"))
        return whole;
    int x = file.intAttribute(element, "x", context), y = file.intAttribute(element, "y", context);
    // A missing width or height reaches to the picture's far edge: at x = 16 in a 64 px wide
    // picture, the default width is 48.
    int w = file.intAttribute(element, "width", context, image.width - x);
    int h = file.intAttribute(element, "height", context, image.height - y);
    // The size is compared with the room left rather than x + w with the width, so a huge w cannot
    // overflow the sum. The order matters: x and y are known to be non-negative by then.
    if (x >= 0 && y >= 0 && w > 0 && h > 0 && w <= image.width - x && h <= image.height - y)
        return Rect(float(x), float(y), float(w), float(h));
    file.error(element, context + ": rectangle " + std::to_string(x) + ", " + std::to_string(y) + ", " +
                            std::to_string(w) + " x " + std::to_string(h) + " does not lie inside its " +
                            std::to_string(image.width) + " x " + std::to_string(image.height) +
                            " px picture; the whole picture is drawn");
    return whole;
}

// Derives the grid of an image tileset. The columns and tilecount attributes win when given;
// otherwise both come from how many whole tiles fit the picture.
bool TilesetReader::cutImage(const TmxFile& file, pugi::xml_node element, const std::string& context,
                             const Image& image, Tileset& out) {
    out.image_ = image.name;
    out.imageTrans_ = image.trans;
    if (image.stated) out.imageSize_ = Size(float(image.width), float(image.height));
    // Without a name the tileset would pass for a collection; tileCount_ is still 0 here, so its
    // tiles have no picture.
    if (out.image_.empty()) return false;
    auto fit = [&](long long span, int tile) {
        // n tiles span 2 * margin + n * tile + (n - 1) * spacing, solved for n. With 32 px tiles,
        // spacing 2 and margin 1, a 136 px side gives 136 / 34 = 4 and a 135 px side gives 3. The
        // last tile needs no gap after it, which is why one spacing is added.
        long long n = (span - 2LL * out.margin_ + out.spacing_) / (tile + out.spacing_);
        // A picture smaller than its margins gives 0, not a negative count.
        return static_cast<int>(std::clamp(n, 0LL, static_cast<long long>(kMaxTiles)));
    };
    int fitColumns = fit(image.width, out.tileWidth_);
    int fitRows = fit(image.height, out.tileHeight_);
    out.columns_ = std::min(file.intAttribute(element, "columns", context, fitColumns), kMaxTiles);
    // Multiplied in 64 bits, since columns and rows may each be as large as kMaxTiles.
    long long fitCount = static_cast<long long>(std::max(out.columns_, 0)) * fitRows;
    // The default is capped at one above kMaxTiles: it fits an int yet still triggers the message
    // below when the picture holds too many tiles.
    int count = file.intAttribute(element, "tilecount", context,
                                  static_cast<int>(std::min(fitCount, static_cast<long long>(kMaxTiles) + 1)));
    if (out.columns_ <= 0 || count <= 0) {
        file.error(element, context + ": no tile fits its picture (columns " + std::to_string(out.columns_) +
                                ", tilecount " + std::to_string(count) + "); its tiles draw nothing");
        // columns_ may be positive here, so the zero count is what makes hasTile and picture
        // refuse every id.
        out.tileCount_ = 0;
        return false;
    }
    if (count > kMaxTiles) {
        file.error(element, context + ": " + std::to_string(count) + " tiles, more than " + std::to_string(kMaxTiles) +
                                "; the rest draw nothing");
        // Going over the limit is not a failure: the first kMaxTiles tiles remain usable and the
        // read succeeds.
        count = kMaxTiles;
    }
    out.tileCount_ = count;
    return true;
}

} // namespace qh
