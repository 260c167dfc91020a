#include "engine/tilemap/TmxReader.h"

#include "engine/base/Log.h"
#include "engine/base/TextLocator.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace qh {

namespace {

/// Quoted for an error line, cut short so a huge value cannot flood the log.
std::string quoted(std::string_view s) {
    constexpr size_t kMax = 40;
    std::string out = "\"";
    out += s.substr(0, kMax);
    if (s.size() > kMax)
        out += "...";
    return out + "\"";
}

bool parseInt(std::string_view s, int& out) {
    if (s.size() > 1 && s.front() == '+' && s[1] != '-')
        s.remove_prefix(1);
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

bool parseDouble(std::string_view s, double& out) {
    if (s.size() > 1 && s.front() == '+' && s[1] != '-')
        s.remove_prefix(1);
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

struct GroupDraft {
    std::string name;
    std::vector<TileMapObject> objects;
    ValueMap properties;
};

struct MapDraft {
    std::string orientation;
    int width = 0;
    int height = 0;
    int tileWidth = 0;
    int tileHeight = 0;
    ValueMap properties;
    std::vector<GroupDraft> groups;
};

/// Walks the parsed document and fills a MapDraft, logging each bad value it meets.
class MapBuilder {
  public:
    MapBuilder(std::string_view text, const std::string& name) : name_(name), locator_(text) {}

    /// "tmx NAME: line L, column C: WHAT"; a negative offset leaves the place out.
    std::string message(ptrdiff_t offset, const std::string& what) const;
    std::string message(pugi::xml_node node, const std::string& what) const;

    void readMap(pugi::xml_node map, MapDraft& out);

  private:
    void readLayers(pugi::xml_node parent, int depth, MapDraft& out);
    void readGroup(pugi::xml_node node, GroupDraft& out);
    void readObject(pugi::xml_node node, TileMapObject& out);
    void readProperties(pugi::xml_node owner, const std::string& context, ValueMap& out);
    Value propertyValue(pugi::xml_node property, const std::string& context);
    int intAttribute(pugi::xml_node node, const char* attr, const std::string& context);
    float floatAttribute(pugi::xml_node node, const char* attr, const std::string& context);
    void error(pugi::xml_node node, const std::string& what) const {
        Log::error("%s", message(node, what).c_str());
    }

    const std::string& name_;
    mutable TextLocator locator_;
};

std::string MapBuilder::message(ptrdiff_t offset, const std::string& what) const {
    std::string line = "tmx " + name_ + ": ";
    if (offset >= 0)
        line += locator_.place(static_cast<size_t>(offset)) + ": ";
    return line + what;
}

std::string MapBuilder::message(pugi::xml_node node, const std::string& what) const {
    ptrdiff_t offset = node.offset_debug();
    // pugixml places an element at its name; the reader of the log looks for its '<'.
    if (node.type() == pugi::node_element && offset > 0)
        --offset;
    return message(offset, what);
}

void MapBuilder::readMap(pugi::xml_node map, MapDraft& out) {
    out.orientation = map.attribute("orientation").value();
    out.width = intAttribute(map, "width", "map");
    out.height = intAttribute(map, "height", "map");
    out.tileWidth = intAttribute(map, "tilewidth", "map");
    out.tileHeight = intAttribute(map, "tileheight", "map");
    readProperties(map, "map", out.properties);
    readLayers(map, 0, out);
}

void MapBuilder::readLayers(pugi::xml_node parent, int depth, MapDraft& out) {
    for (pugi::xml_node child : parent.children()) {
        if (child.type() != pugi::node_element)
            continue;
        if (std::strcmp(child.name(), "objectgroup") == 0) {
            out.groups.emplace_back();
            readGroup(child, out.groups.back());
        } else if (std::strcmp(child.name(), "group") == 0) {
            if (depth >= TmxReader::kMaxGroupDepth) {
                error(child, "group layers nested deeper than " + std::to_string(TmxReader::kMaxGroupDepth) +
                                 "; the deeper ones are skipped");
                continue;
            }
            readLayers(child, depth + 1, out);
        }
        // Tile layers, image layers, tilesets and editor settings are not used by the game.
    }
}

void MapBuilder::readGroup(pugi::xml_node node, GroupDraft& out) {
    out.name = node.attribute("name").value();
    readProperties(node, "object group " + quoted(out.name), out.properties);
    for (pugi::xml_node object : node.children("object")) {
        out.objects.emplace_back();
        readObject(object, out.objects.back());
    }
}

void MapBuilder::readObject(pugi::xml_node node, TileMapObject& out) {
    out.name = node.attribute("name").value();
    std::string context = "object " + std::string(node.attribute("id").value());
    if (!out.name.empty())
        context += " " + quoted(out.name);
    out.id = intAttribute(node, "id", context);
    pugi::xml_attribute type = node.attribute("type");
    out.type = (type ? type : node.attribute("class")).value();
    out.x = floatAttribute(node, "x", context);
    out.y = floatAttribute(node, "y", context);
    out.width = floatAttribute(node, "width", context);
    out.height = floatAttribute(node, "height", context);
    readProperties(node, context, out.properties);
}

void MapBuilder::readProperties(pugi::xml_node owner, const std::string& context, ValueMap& out) {
    for (pugi::xml_node properties : owner.children("properties")) {
        for (pugi::xml_node property : properties.children("property")) {
            pugi::xml_attribute name = property.attribute("name");
            if (!name) {
                error(property, context + ": property without a name; skipped");
                continue;
            }
            out.insert_or_assign(name.value(), propertyValue(property, context));
        }
    }
}

Value MapBuilder::propertyValue(pugi::xml_node property, const std::string& context) {
    pugi::xml_attribute valueAttr = property.attribute("value");
    // Multi-line strings are written as element text instead of a value attribute.
    std::string text = valueAttr ? valueAttr.value() : property.text().get();
    std::string_view type = property.attribute("type").value();
    auto bad = [&](const char* what) {
        error(property, context + ": property " + quoted(property.attribute("name").value()) + ": " +
                            std::string(type) + " value " + quoted(text) + " " + what);
    };
    if (type == "int") {
        int v = 0;
        if (!parseInt(text, v)) {
            bad("is not a whole number; using 0");
            return Value(0);
        }
        return Value(v);
    }
    if (type == "float") {
        double v = 0;
        if (!parseDouble(text, v)) {
            bad("is not a number; using 0");
            return Value(0.0);
        }
        return Value(v);
    }
    if (type == "bool") {
        if (text == "true" || text == "1")
            return Value(true);
        if (text != "false" && text != "0")
            bad("is not true or false; using false");
        return Value(false);
    }
    // string, and the types the game reads as text: color, file, object, class.
    return Value(std::move(text));
}

int MapBuilder::intAttribute(pugi::xml_node node, const char* attr, const std::string& context) {
    pugi::xml_attribute a = node.attribute(attr);
    if (!a)
        return 0;
    int v = 0;
    if (!parseInt(a.value(), v)) {
        error(node,
              context + ": attribute " + attr + "=" + quoted(a.value()) + " is not a whole number; using 0");
        return 0;
    }
    return v;
}

float MapBuilder::floatAttribute(pugi::xml_node node, const char* attr, const std::string& context) {
    pugi::xml_attribute a = node.attribute(attr);
    if (!a)
        return 0;
    double v = 0;
    if (!parseDouble(a.value(), v) || std::fabs(v) > FLT_MAX) {
        error(node, context + ": attribute " + attr + "=" + quoted(a.value()) + " is not a number; using 0");
        return 0;
    }
    return static_cast<float>(v);
}

} // namespace

std::unique_ptr<TileMap> TmxReader::parse(std::string_view text, const std::string& name) {
    MapBuilder builder(text, name);
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        Log::error(
            "%s",
            builder.message(parsed.offset, std::string("malformed XML: ") + parsed.description()).c_str());
        return nullptr;
    }
    pugi::xml_node root = doc.document_element();
    if (std::strcmp(root.name(), "map") != 0) {
        Log::error("%s",
                   builder.message(root, std::string("root element is <") + root.name() + ">, expected <map>")
                       .c_str());
        return nullptr;
    }
    MapDraft draft;
    builder.readMap(root, draft);

    auto map = std::make_unique<TileMap>();
    map->orientation_ = std::move(draft.orientation);
    map->width_ = draft.width;
    map->height_ = draft.height;
    map->tileWidth_ = draft.tileWidth;
    map->tileHeight_ = draft.tileHeight;
    map->properties_ = std::move(draft.properties);
    for (GroupDraft& g : draft.groups) {
        TileMapObjectGroup group;
        group.name_ = std::move(g.name);
        group.objects_ = std::move(g.objects);
        group.properties_ = std::move(g.properties);
        map->objectGroups_.push_back(std::move(group));
    }
    return map;
}

std::unique_ptr<TileMap> TmxReader::load(const std::string& fullPath) {
    std::FILE* file = std::fopen(fullPath.c_str(), "rb");
    int err = errno;
    std::string text;
    bool readOk = file != nullptr;
    if (file) {
        char buffer[16384];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            text.append(buffer, n);
        if (std::ferror(file)) {
            readOk = false;
            err = errno;
        }
        std::fclose(file);
    }
    if (!readOk) {
        Log::error("tmx %s: cannot read file: %s", fullPath.c_str(), std::strerror(err));
        return nullptr;
    }
    return parse(text, fullPath);
}

} // namespace qh
