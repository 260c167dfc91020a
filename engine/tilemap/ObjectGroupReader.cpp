/*
 * Turns an object group element of a map into a TileMapObjectGroup. Each object is filled in
 * layers: the values of its template, if it names one, then the attributes and properties of the
 * element itself, so the instance wins. Template files are loaded at first use and kept by
 * resolved name, and their tile ids are renumbered into the map's ids, which can append a tileset
 * to the map's own list. Properties of all objects go into one shared arena, of which each object
 * holds a range. Placement comes last, since it needs the final size and the tileset's anchor.
 */
#include "engine/tilemap/ObjectGroupReader.h"

#include "engine/tilemap/PropertyArena.h"
#include "engine/tilemap/TileGid.h"
#include "engine/tilemap/TileMapObjectGroup.h"
#include "engine/tilemap/Tileset.h"
#include "engine/tilemap/TilesetReader.h"
#include "engine/tilemap/TmxFile.h"

namespace qh {

// One template file as kept in templates_. The nodes point into the document that file owns, so
// they are valid only while it lives.
struct ObjectGroupReader::Template {
    /// Null when the template could not be loaded; its instances are skipped.
    std::unique_ptr<TmxFile> file;
    pugi::xml_node object;
    pugi::xml_node tileset;
    // Set before the first lookup does its work, so a tileset that failed is not read and reported
    // again for each instance.
    bool tilesetLooked = false;
    uint32_t templateFirstGid = 0;
    /// Where the template's tileset starts among the map's ids; 0 when it has none.
    uint32_t mapFirstGid = 0;
};

ObjectGroupReader::ObjectGroupReader(const TmxFile& map, std::vector<Tileset>& tilesets, float mapHeight)
    : map_(map), tilesets_(tilesets), mapHeight_(mapHeight), arena_(std::make_shared<PropertyArena>()) {
    arena_->reserve(map.size());
}

// Defined here because destroying the templates_ entries needs Template to be a complete type.
ObjectGroupReader::~ObjectGroupReader() = default;

// Appends the objects in document order; one whose template cannot be loaded is left out and the
// rest are still read.
void ObjectGroupReader::read(pugi::xml_node element, const Shown& shown, TileMapObjectGroup& out) {
    out.name_ = element.attribute("name").value();
    out.visible_ = shown.visible;
    out.opacity_ = shown.opacity;
    std::string context = "object group " + TmxFile::quoted(out.name_);
    map_.readProperties(element, context, out.properties_);
    for (pugi::xml_node object = element.first_child(); object; object = object.next_sibling()) {
        TileMapObject read;
        if (TmxFile::named(object.name(), "object") && readObject(object, shown.offset, read))
            out.objects_.push_back(std::move(read));
    }
}

bool ObjectGroupReader::readObject(pugi::xml_node element, Vec2 offset, TileMapObject& out) {
    // Appended piece by piece: GCC 12 warns falsely on "literal" + std::string.
    pugi::xml_attribute id, name, tx;
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
        if (TmxFile::named(a.name(), "id")) id = a;
        else if (TmxFile::named(a.name(), "name")) name = a;
        else if (TmxFile::named(a.name(), "template")) tx = a;
    }
    std::string context = "object ";
    context += id.value();
    if (*name.value()) context += ' ' + TmxFile::quoted(name.value());
    bool tile = false;
    // Template and instance properties are both added between begin and finish, so that a single
    // range covers them.
    const uint32_t begin = arena_->begin();
    if (tx) {
        Template* t = findTemplate(element, tx.value(), context);
        if (!t) return false;
        readAttributes(*t->file, t->object, context, out);
        // Must happen before the instance's own attributes are read: a gid stated there already
        // counts in the map's ids and must not be shifted. The flag tile outlives a gid that maps
        // to 0, so such an object is still placed as a tile object.
        if (out.gid != 0) {
            tile = true;
            out.gid = mapTemplateGid(*t, out.gid, context);
        }
        t->file->readProperties(t->object, context, *arena_);
    }
    readAttributes(map_, element, context, out);
    map_.readProperties(element, context, *arena_);
    out.properties.arena_ = arena_;
    out.properties.begin_ = begin;
    out.properties.end_ = arena_->finish(begin);
    tile = tile || out.gid != 0;
    // A rectangle is placed by its top-left corner, a tile object by its tileset's anchor.
    place(offset, tile ? checkTile(element, context, out) : Vec2(), out);
    return true;
}

// Runs twice on the same object when there is a template. The current value is passed as the
// fallback for most numbers.
void ObjectGroupReader::readAttributes(const TmxFile& file, pugi::xml_node element, const std::string& context,
                                       TileMapObject& out) {
    // Only what the element states: a template's values stay where an instance is silent. One
    // pass over the attributes, as a gate holds hundreds of objects.
    pugi::xml_attribute type, cls;
    for (pugi::xml_attribute a : element.attributes()) {
        const char* key = a.name();
        if (TmxFile::named(key, "x")) out.x = file.floatValue(element, a, context, out.x);
        else if (TmxFile::named(key, "y")) out.y = file.floatValue(element, a, context, out.y);
        else if (TmxFile::named(key, "width")) out.width = file.floatValue(element, a, context, out.width);
        else if (TmxFile::named(key, "height")) out.height = file.floatValue(element, a, context, out.height);
        else if (TmxFile::named(key, "id")) out.id = file.intValue(element, a, context, out.id);
        else if (TmxFile::named(key, "name")) out.name = a.value();
        else if (TmxFile::named(key, "type")) type = a;
        else if (TmxFile::named(key, "class")) cls = a;
        else if (TmxFile::named(key, "gid")) out.gid = file.tileIdValue(element, a, context);
        else if (TmxFile::named(key, "rotation")) out.rotation = file.floatValue(element, a, context, out.rotation);
        else if (TmxFile::named(key, "visible")) out.visible = file.boolValue(element, a, context, out.visible);
    }
    // When both are present type wins, whatever their order and even if it is empty.
    if (type || cls) out.type = (type ? type : cls).value();
}

// Returns null after logging when the object must be skipped. Failed loads stay in templates_ too:
// a bad file is opened once, counts towards kMaxTemplates, and is reported at each object that
// names it.
ObjectGroupReader::Template* ObjectGroupReader::findTemplate(pugi::xml_node at, const std::string& relative,
                                                             const std::string& context) {
    std::string name = map_.resolve(at, relative);
    Template* found = nullptr;
    if (!name.empty()) {
        auto it = templates_.find(name);
        if (it != templates_.end()) found = it->second.get();
        else if (templates_.size() < kMaxTemplates) found = (templates_[name] = loadTemplate(name)).get();
        else map_.error(at, context + ": more than " + std::to_string(kMaxTemplates) + " template files");
    }
    if (found && found->file) return found;
    map_.error(at, context + ": template " + TmxFile::quoted(relative) + " not loaded; object skipped");
    return nullptr;
}

// Never returns null; failure shows as a null file. That is why file is moved in last, after the
// early returns.
std::unique_ptr<ObjectGroupReader::Template> ObjectGroupReader::loadTemplate(const std::string& name) {
    auto t = std::make_unique<Template>();
    std::unique_ptr<TmxFile> file = TmxFile::open(name, "tx", "template");
    if (!file) return t;
    t->object = file->root().child("object");
    if (!t->object) {
        file->error(file->root(), "template holds no <object>");
        return t;
    }
    // Templates do not nest; one naming itself would otherwise never end.
    if (pugi::xml_attribute nested = t->object.attribute("template")) {
        // Only picks the wording: in both cases the nested reference is ignored and the template's
        // own object is used.
        bool self = file->resolve(t->object, nested.value()) == name;
        file->error(t->object, std::string(self ? "template names itself" : "templates do not nest") +
                                   "; its template " + TmxFile::quoted(nested.value()) + " is ignored");
    }
    t->tileset = file->root().child("tileset");
    t->file = std::move(file);
    return t;
}

// Shifts a tile id from the template's numbering to the map's and keeps the flag bits. With the
// template's tileset starting at 1 and the map's at 101, id 5 becomes 5 - 1 + 101 = 105. The
// lookup comes first because it also fills templateFirstGid.
uint32_t ObjectGroupReader::mapTemplateGid(Template& t, uint32_t gid, const std::string& context) {
    uint32_t first = tilesetFirstGidInMap(t);
    TileGid tile = TileGid::decode(gid);
    if (first == 0 || tile.id < t.templateFirstGid) {
        t.file->error(t.object, context + ": tile id " + std::to_string(tile.id) +
                                    " has no tileset in the template; read as a plain object");
        return 0;
    }
    return (gid & TileGid::kFlagMask) | (tile.id - t.templateFirstGid + first);
}

uint32_t ObjectGroupReader::tilesetFirstGidInMap(Template& t) {
    if (t.tilesetLooked || !t.tileset) return t.mapFirstGid;
    t.tilesetLooked = true;
    Tileset tileset;
    bool usable = TilesetReader::read(*t.file, t.tileset, tileset);
    t.templateFirstGid = tileset.firstGid();
    if (!tileset.source().empty()) {
        // A tileset the map already has is shared rather than added twice. This comes before the
        // usable check, so the map's copy serves even if this read failed.
        for (const Tileset& own : tilesets_) {
            if (own.source() == tileset.source()) return t.mapFirstGid = own.firstGid();
        }
    }
    if (!usable) return 0;
    // A tileset only the template uses joins the map after the map's own.
    uint64_t next = 1;
    // An empty tileset still takes one id, so no two share a first id. After one starting at 101
    // with 50 tiles, next is 151. The 64-bit sum cannot wrap before the limit test below.
    if (!tilesets_.empty())
        next = uint64_t(tilesets_.back().firstGid()) + uint64_t(std::max(tilesets_.back().tileCount(), 1));
    if (tilesets_.size() >= TilesetReader::kMaxTilesets || next + uint64_t(tileset.tileCount()) > ~TileGid::kFlagMask) {
        t.file->error(t.tileset, "no room for the template's tileset among the map's; its tiles draw nothing");
        return 0;
    }
    tileset.firstGid_ = static_cast<uint32_t>(next);
    // May reallocate the vector, so pointers into tilesets_ must not be held across a template
    // lookup.
    tilesets_.push_back(std::move(tileset));
    return t.mapFirstGid = static_cast<uint32_t>(next);
}

// Returns the anchor and may change out: an id without a picture becomes 0, and a size of 0 by 0
// takes the picture's. If just one side is 0, both stay as given.
Vec2 ObjectGroupReader::checkTile(pugi::xml_node element, const std::string& context, TileMapObject& out) {
    const Tileset* tileset = Tileset::find(tilesets_, out.gid);
    // Reached when the template's id could not be mapped; the bottom-left anchor still applies.
    if (out.gid == 0) return {0, 1};
    uint32_t id = TileGid::decode(out.gid).id;
    Tileset::Picture picture = tileset ? tileset->picture(id - tileset->firstGid()) : Tileset::Picture{};
    if (!picture.image) {
        map_.error(element, context + ": tile id " + std::to_string(id) +
                                " matches no tile of any tileset; read as a plain object");
        out.gid = 0;
    } else if (out.width == 0 && out.height == 0) {
        out.width = picture.rect.size.width;
        out.height = picture.rect.size.height;
    }
    return tileset ? tileset->objectAnchor() : Vec2(0, 1);
}

// Map y grows downwards and game y upwards, so the result is the bottom-left corner. In a map 320
// high, a 32 by 32 object at (64, 96) with anchor (0, 1) and no offset has its top at 64 and lands
// at (64, 224).
void ObjectGroupReader::place(Vec2 offset, Vec2 anchor, TileMapObject& out) const {
    float left = out.x - anchor.x * out.width + offset.x;
    float top = out.y - anchor.y * out.height + offset.y;
    out.gamePosition = {left, mapHeight_ - (top + out.height)};
}

} // namespace qh
