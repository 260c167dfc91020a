/*
 * Builds a TileMap from a map file or from text in memory. Both entry points go through guarded()
 * and build(), which lets readMap() fill the map in a fixed order: attributes, tilesets, then
 * layers, since layer ids are checked against the tilesets. Groups are walked recursively, handing
 * offset, opacity and visibility down to the layers in them. Once the file itself has parsed, a
 * fault in a part is logged and that part is skipped or defaulted, so the caller gets a map with
 * the rest of it. A running total of cells limits what all tile layers together may hold.
 */
#include "engine/tilemap/TmxReader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/base/ThrowGuard.h"
#include "engine/tilemap/TileDataDecoder.h"
#include "engine/tilemap/TileGid.h"
#include "engine/tilemap/TilesetReader.h"
#include "engine/tilemap/TmxFile.h"

namespace qh {

// A chunk whose numbers have passed the checks. Its element is kept because the data is decoded in
// a second pass, once the extent of all chunks is known.
struct TmxReader::Chunk {
    pugi::xml_node element;
    int x, y, width, height;
};

std::unique_ptr<TileMap> TmxReader::read(const std::string& file) {
    return guarded(file, [&] {
        std::unique_ptr<TmxFile> tmx = TmxFile::open(file, "tmx", "map");
        return tmx ? build(*tmx) : nullptr;
    });
}

std::unique_ptr<TileMap> TmxReader::parse(std::string_view text, const std::string& name) {
    return guarded(name, [&] {
        std::unique_ptr<TmxFile> tmx = TmxFile::parse(std::string(text), name, "tmx", "map");
        return tmx ? build(*tmx) : nullptr;
    });
}

std::unique_ptr<TileMap> TmxReader::guarded(const std::string& name,
                                            const std::function<std::unique_ptr<TileMap>()>& read) {
    // Stays null if read() throws, so no half-built map gets out.
    std::unique_ptr<TileMap> map;
    // A file that asks for more memory than there is must not throw out of the module.
    if (auto thrown = ThrowGuard::run([&] { map = read(); })) {
        Log::error("tmx %s: read stopped by an exception: %s", name.c_str(), thrown->c_str());
        return nullptr;
    }
    return map;
}

// readMap() reports no overall result: the map is returned even if every tileset and layer in it
// was skipped.
std::unique_ptr<TileMap> TmxReader::build(const TmxFile& file) {
    auto map = std::make_unique<TileMap>();
    TmxReader reader(file, *map);
    reader.readMap();
    return map;
}

TmxReader::TmxReader(const TmxFile& file, TileMap& map) : file_(file), map_(map) {}

void TmxReader::readMap() {
    pugi::xml_node root = file_.root();
    map_.orientation_ = root.attribute("orientation").value();
    map_.width_ = file_.intAttribute(root, "width", "map");
    map_.height_ = file_.intAttribute(root, "height", "map");
    map_.tileWidth_ = file_.intAttribute(root, "tilewidth", "map");
    map_.tileHeight_ = file_.intAttribute(root, "tileheight", "map");
    map_.infinite_ = file_.boolAttribute(root, "infinite", "map", false);
    if (!map_.orientation_.empty() && map_.orientation_ != "orthogonal")
        file_.error(root, "map: orientation " + TmxFile::quoted(map_.orientation_) +
                              " is not supported; its layers are drawn as an orthogonal grid");
    file_.readProperties(root, "map", map_.properties_);
    // Made after the size attributes, because it is given the map's height in pixels, and before
    // readLayers(), which uses it for each object group.
    objects_.emplace(file_, map_.tilesets_, map_.heightInPixels());

    readTilesets();
    readLayers(root, Inherited{}, 0);
}

bool TmxReader::tilesUsable() {
    // The answer is kept after the first call, so a bad size is logged once and not again for each
    // layer.
    if (tilesUsable_) return *tilesUsable_;
    // Checked at the first tile layer: a map of objects alone needs no tile size.
    pugi::xml_node root = file_.root();
    // Stands for both error branches below; just the last one turns it true. An infinite map needs
    // no size of its own, as its chunks state where they lie.
    tilesUsable_ = false;
    if (map_.tileWidth_ <= 0 || map_.tileHeight_ <= 0)
        file_.error(root, "map: tile size " + std::to_string(map_.tileWidth_) + " x " +
                              std::to_string(map_.tileHeight_) + " is not positive; tile layers skipped");
    else if (!map_.infinite_ && (map_.width_ <= 0 || map_.height_ <= 0))
        file_.error(root, "map: size " + std::to_string(map_.width_) + " x " + std::to_string(map_.height_) +
                              " tiles is not positive; tile layers skipped");
    else tilesUsable_ = true;
    return *tilesUsable_;
}

void TmxReader::readTilesets() {
    for (pugi::xml_node element : file_.root().children("tileset")) {
        // Counts the tilesets kept so far; those that fitsAfterLast() turned away take no place.
        if (map_.tilesets_.size() >= TilesetReader::kMaxTilesets) {
            file_.error(element, "more than " + std::to_string(TilesetReader::kMaxTilesets) +
                                     " tilesets; the rest are skipped and their tiles draw nothing");
            return;
        }
        Tileset tileset;
        // The result is not needed here: a tileset that failed has its first id and no tiles, and
        // is still added to hold its range. If the one at 101 is broken, its ids must not be
        // looked up in the tileset that starts at 1.
        TilesetReader::read(file_, element, tileset);
        if (fitsAfterLast(element, tileset)) map_.tilesets_.push_back(std::move(tileset));
    }
}

// Keeps the list strictly rising by first id, so comparing with the last entry is enough. An
// overlap is logged but accepted; a first id that is out of range or does not rise is refused.
bool TmxReader::fitsAfterLast(pugi::xml_node element, const Tileset& tileset) const {
    const std::string name = "tileset " + TmxFile::quoted(tileset.name());
    const uint32_t first = tileset.firstGid();
    // Ids above ~kFlagMask would run into the bits a cell uses for its flags.
    if (first == 0 || first > ~TileGid::kFlagMask) {
        file_.error(element, name + ": firstgid " + TmxFile::quoted(element.attribute("firstgid").value()) +
                                 " is not a tile id from 1 up; give it the id after the last tile of the "
                                 "tileset before it (1 for the first); skipped");
        return false;
    }
    if (map_.tilesets_.empty()) return true;
    const Tileset& last = map_.tilesets_.back();
    if (first <= last.firstGid()) {
        file_.error(element, name + ": firstgid " + std::to_string(first) + " does not follow " +
                                 std::to_string(last.firstGid()) + " of tileset " + TmxFile::quoted(last.name()) +
                                 "; tilesets must be listed by rising firstgid; skipped");
        return false;
    }
    // One past the last id, summed in 64 bits so that a high first id cannot wrap. A tileset from
    // 1 with 100 tiles ends at 101: the next may start at 101, while one at 90 is logged as
    // overlapping on ids 90..100.
    const uint64_t lastEnd = uint64_t(last.firstGid()) + uint64_t(std::max(last.tileCount(), 0));
    if (first < lastEnd)
        file_.error(element, name + ": its ids from " + std::to_string(first) + " overlap tileset " +
                                 TmxFile::quoted(last.name()) + "'s, which run to " + std::to_string(lastEnd - 1) +
                                 "; ids " + std::to_string(first) + ".." + std::to_string(lastEnd - 1) +
                                 " are drawn from this one");
    return true;
}

// Children are taken in document order, and each layer kept is appended to drawingOrder_, so that
// list mixes tile layers and object groups as the file does, with nested groups flattened.
void TmxReader::readLayers(pugi::xml_node parent, const Inherited& inherited, int depth) {
    for (pugi::xml_node child : parent.children()) {
        if (child.type() != pugi::node_element) continue;
        if (std::strcmp(child.name(), "layer") == 0) {
            readTileLayer(child, inherited);
        } else if (std::strcmp(child.name(), "objectgroup") == 0) {
            Inherited own = combine(child, "object group " + TmxFile::quoted(child.attribute("name").value()),
                                    inherited);
            // The size before emplace_back() is the index the new group gets, so these two lines
            // must stay in this order.
            map_.drawingOrder_.push_back({TileMap::Drawn::Objects, map_.objectGroups_.size()});
            map_.objectGroups_.emplace_back();
            objects_->read(child, {own.offset, own.opacity, own.visible}, map_.objectGroups_.back());
        } else if (std::strcmp(child.name(), "group") == 0) {
            // Limits the recursion, so a file with endless nesting cannot exhaust the stack. Depth
            // starts at 0, so exactly kMaxGroupDepth levels are read.
            if (depth >= kMaxGroupDepth) {
                file_.error(child, "group layers nested deeper than " + std::to_string(kMaxGroupDepth) +
                                       "; the deeper ones are skipped");
                continue;
            }
            std::string context = "group " + TmxFile::quoted(child.attribute("name").value());
            readLayers(child, combine(child, context, inherited), depth + 1);
        }
        // Image layers and editor settings are not used by the game.
    }
}

// Offsets add up, opacities multiply and one hidden ancestor hides everything below it. A layer
// with offsetx 5 and opacity 0.5 in a group with 10 and 0.5 ends at 15 and 0.25.
TmxReader::Inherited TmxReader::combine(pugi::xml_node element, const std::string& context,
                                        const Inherited& inherited) const {
    Inherited out = inherited;
    out.offset = out.offset + Vec2(file_.floatAttribute(element, "offsetx", context),
                                   file_.floatAttribute(element, "offsety", context));
    // Clamped before multiplying, so an opacity of 3 in a layer cannot undo the fading of its
    // group.
    out.opacity *= std::clamp(file_.floatAttribute(element, "opacity", context, 1), 0.0f, 1.0f);
    // Under a hidden parent the attribute is not looked at, so a malformed one there goes
    // unlogged.
    out.visible = out.visible && file_.boolAttribute(element, "visible", context, true);
    return out;
}

// The layer is built in a local and moved into the map at the end, so each early return leaves the
// map without a trace of it.
void TmxReader::readTileLayer(pugi::xml_node element, const Inherited& inherited) {
    if (!tilesUsable()) return;
    TileLayer layer;
    layer.name_ = element.attribute("name").value();
    std::string context = "layer " + TmxFile::quoted(layer.name_);
    Inherited own = combine(element, context, inherited);
    layer.offset_ = own.offset;
    layer.opacity_ = own.opacity;
    layer.visible_ = own.visible;
    file_.readProperties(element, context, layer.properties_);
    pugi::xml_node data = element.child("data");
    if (!data) {
        file_.error(element, context + ": no <data>; skipped");
        return;
    }
    // An infinite map's layer may still hold plain data; the editor reads it from cell (0, 0).
    bool plain = data.child("tile") || !std::string_view(data.text().get()).empty();
    // Line breaks between <chunk> elements do not count as plain data, since pugixml drops
    // whitespace-only text by default. An infinite map's <data> with nothing in it goes to
    // readChunks() and gives a layer of 0 x 0 cells.
    bool chunked = map_.infinite_ && (data.child("chunk") || !plain);
    bool ok = chunked ? readChunks(data, context, layer) : readFiniteCells(element, data, context, layer);
    if (!ok) return;
    clearUnknownTiles(element, context, layer);
    // As with object groups, the index is taken before the push that makes it valid.
    map_.drawingOrder_.push_back({TileMap::Drawn::Tiles, map_.tileLayers_.size()});
    map_.tileLayers_.push_back(std::move(layer));
}

bool TmxReader::readFiniteCells(pugi::xml_node layerElement, pugi::xml_node data, const std::string& context,
                                TileLayer& layer) {
    int width = file_.intAttribute(layerElement, "width", context, map_.width_);
    int height = file_.intAttribute(layerElement, "height", context, map_.height_);
    // Needed although tilesUsable() has passed: the layer may state its own size, and the map's
    // size goes unchecked when the map is infinite.
    if (width <= 0 || height <= 0) {
        file_.error(layerElement, context + ": size " + std::to_string(width) + " x " + std::to_string(height) +
                                      " tiles is not positive; skipped");
        return false;
    }
    // Claimed before decoding, so that an oversized layer is refused before its cells take memory.
    // The product is made in long long, as 100000 x 100000 overflows an int.
    if (!claimCells(layerElement, context, static_cast<long long>(width) * height)) return false;
    std::string fault = TileDataDecoder::decode(data, data.attribute("encoding").value(),
                                                data.attribute("compression").value(),
                                                static_cast<size_t>(width) * static_cast<size_t>(height), layer.cells_);
    if (!fault.empty()) {
        file_.error(data, context + ": " + fault + " (" + std::to_string(width) + " x " + std::to_string(height) +
                              "); skipped");
        return false;
    }
    layer.width_ = width;
    layer.height_ = height;
    return true;
}

// The first pass checks the chunks and finds the box around them; the second decodes each into one
// grid of that size. Chunks of 16 x 16 at (-16, 0) and (0, 0) give origin (-16, 0) and a grid of
// 32 x 16.
bool TmxReader::readChunks(pugi::xml_node data, const std::string& context, TileLayer& layer) {
    std::vector<Chunk> chunks;
    long long minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (pugi::xml_node element : data.children("chunk")) {
        Chunk c{element, file_.intAttribute(element, "x", context), file_.intAttribute(element, "y", context),
                file_.intAttribute(element, "width", context), file_.intAttribute(element, "height", context)};
        long long cells = static_cast<long long>(c.width) * c.height;
        // Widened before std::abs(), because the lowest int has no positive counterpart.
        bool far = std::abs(static_cast<long long>(c.x)) > kMaxChunkCoordinate ||
                   std::abs(static_cast<long long>(c.y)) > kMaxChunkCoordinate;
        if (c.width <= 0 || c.height <= 0 || cells > static_cast<long long>(kMaxLayerCells) || far) {
            file_.error(element, context + ": chunk of " + std::to_string(c.width) + " x " + std::to_string(c.height) +
                                     " tiles at " + std::to_string(c.x) + ", " + std::to_string(c.y) + "; skipped");
            continue;
        }
        // The box starts at the first accepted chunk. Starting from 0 would stretch it to the
        // map's origin: a single chunk at x 32 would get 32 empty columns on its left.
        if (chunks.empty()) { minX = c.x, minY = c.y, maxX = c.x, maxY = c.y; }
        minX = std::min<long long>(minX, c.x);
        minY = std::min<long long>(minY, c.y);
        maxX = std::max(maxX, static_cast<long long>(c.x) + c.width);
        maxY = std::max(maxY, static_cast<long long>(c.y) + c.height);
        chunks.push_back(c);
    }
    long long width = maxX - minX, height = maxY - minY;
    // The whole box is charged, gaps included: two 16 x 16 chunks at (0, 0) and (1000, 1000) need
    // 1016 x 1016 = 1032256 cells. With no chunks the box is 0 x 0 and passes.
    if (!claimCells(data.parent(), context, width * height)) return false;
    layer.originX_ = static_cast<int>(minX);
    layer.originY_ = static_cast<int>(minY);
    layer.width_ = static_cast<int>(width);
    layer.height_ = static_cast<int>(height);
    // Cells that no chunk covers, or whose chunk fails to decode, keep this 0 and stay empty.
    layer.cells_.assign(static_cast<size_t>(width * height), 0);
    std::vector<uint32_t> ids;
    for (const Chunk& c : chunks) {
        // Encoding and compression are stated on <data> and hold for all its chunks. The copy
        // below relies on ids holding width * height values when no fault is returned.
        std::string fault = TileDataDecoder::decode(c.element, data.attribute("encoding").value(),
                                                    data.attribute("compression").value(),
                                                    static_cast<size_t>(c.width) * static_cast<size_t>(c.height), ids);
        if (!fault.empty()) {
            file_.error(c.element, context + ": chunk at " + std::to_string(c.x) + ", " + std::to_string(c.y) + ": " +
                                       fault + "; skipped");
            continue;
        }
        for (int row = 0; row < c.height; ++row) {
            // Chunk coordinates less the origin give the place in the grid: in the example above,
            // row 3 of the chunk at (0, 0) starts at 3 * 32 + 16 = 112. Where chunks overlap, the
            // later one wins.
            size_t at = static_cast<size_t>(c.y - minY + row) * static_cast<size_t>(width) +
                        static_cast<size_t>(c.x - minX);
            std::copy_n(ids.begin() + static_cast<ptrdiff_t>(row) * c.width, c.width, layer.cells_.begin() + at);
        }
    }
    return true;
}

// Checks a layer's cells against both limits and adds them to the map's total when they fit; a
// refusal leaves the total as it was.
bool TmxReader::claimCells(pugi::xml_node element, const std::string& context, long long cells) {
    if (cells > static_cast<long long>(kMaxLayerCells)) {
        file_.error(element, context + ": " + std::to_string(cells) + " cells, more than the " +
                                 std::to_string(kMaxLayerCells) + " a layer may have; skipped");
        return false;
    }
    if (cellsUsed_ + static_cast<size_t>(cells) > kMaxMapCells) {
        file_.error(element, context + ": the tile layers would hold more than " + std::to_string(kMaxMapCells) +
                                 " cells in all; skipped");
        return false;
    }
    cellsUsed_ += static_cast<size_t>(cells);
    return true;
}

// Afterwards each cell's id is 0 or belongs to a tile that exists. This needs the full tileset
// list, and logs one line a layer however many cells are wrong.
void TmxReader::clearUnknownTiles(pugi::xml_node element, const std::string& context, TileLayer& layer) const {
    size_t unknown = 0, first = 0;
    uint32_t firstId = 0;
    for (size_t i = 0; i < layer.cells_.size(); ++i) {
        uint32_t id = TileGid::decode(layer.cells_[i]).id;
        if (id == 0) continue;
        const Tileset* tileset = map_.tilesetFor(id);
        // Tilesets number their tiles from 0, so id 105 in a tileset whose first id is 101 is tile
        // 4.
        if (tileset && tileset->hasTile(id - tileset->firstGid())) continue;
        if (unknown++ == 0) {
            first = i;
            firstId = id;
        }
        layer.cells_[i] = 0;
    }
    // Going on means that a cell was found, so the width divided by below is not 0.
    if (unknown == 0) return;
    size_t width = static_cast<size_t>(layer.width_);
    // The place is given in map coordinates: index 112 in a grid 32 wide with origin (-16, 0) is
    // column 0, row 3. The cast to long keeps a negative origin from wrapping in unsigned
    // arithmetic.
    file_.error(element, context + ": " + std::to_string(unknown) +
                             " tile ids match no tile of any tileset (the first, " + std::to_string(firstId) +
                             ", at column " + std::to_string(long(first % width) + layer.originX_) + ", row " +
                             std::to_string(long(first / width) + layer.originY_) + "); those cells are empty");
}

} // namespace qh
