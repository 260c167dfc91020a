// One parsed file of a tile map (the map, an external tileset or an object
// template) and the checked reading of its values: every fault is logged as one
// line naming the file, the place and what was wrong (see TileMap.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "engine/base/TextLocator.h"
#include "engine/base/Value.h"

namespace qh {

class PropertyArena;

class TmxFile {
public:
    /// Largest file text, in bytes.
    static constexpr size_t kMaxTextBytes = 16u << 20;

    /// Parses text; `kind` ("tmx", "tsx", "tx") and `name` open every error line. Null (logged)
    /// when the text is too large, the XML is malformed or the root element is not `rootName`.
    static std::unique_ptr<TmxFile> parse(std::string text, const std::string& name, const char* kind,
                                          const char* rootName);
    /// Finds a file through the asset search paths (or by full path), reads and parses it.
    static std::unique_ptr<TmxFile> open(const std::string& name, const char* kind, const char* rootName);

    const std::string& name() const { return name_; }
    /// Bytes of the file's text.
    size_t size() const { return text_.size(); }
    pugi::xml_node root() const { return doc_.document_element(); }

    /// "KIND NAME: line L, column C: WHAT".
    std::string message(pugi::xml_node node, const std::string& what) const;
    void error(pugi::xml_node node, const std::string& what) const;

    /// A file this one names relative to its own folder, as a name for the asset lookup; ""
    /// (logged) when the path is absolute or leaves the asset folders.
    std::string resolve(pugi::xml_node at, const std::string& relative) const;

    /// Attribute readers: an absent attribute gives the fallback, a malformed one logs and gives
    /// the fallback too.
    int intAttribute(pugi::xml_node node, const char* attr, const std::string& context, int fallback = 0) const;
    uint32_t tileIdAttribute(pugi::xml_node node, const char* attr, const std::string& context) const;
    float floatAttribute(pugi::xml_node node, const char* attr, const std::string& context, float fallback = 0) const;
    /// "0" or "1", as the editor writes visibility.
    bool boolAttribute(pugi::xml_node node, const char* attr, const std::string& context, bool fallback) const;
    /// The same for an attribute already found (null: absent).
    int intValue(pugi::xml_node node, pugi::xml_attribute a, const std::string& context, int fallback) const;
    uint32_t tileIdValue(pugi::xml_node node, pugi::xml_attribute a, const std::string& context) const;
    float floatValue(pugi::xml_node node, pugi::xml_attribute a, const std::string& context, float fallback) const;
    bool boolValue(pugi::xml_node node, pugi::xml_attribute a, const std::string& context, bool fallback) const;
    /// Adds the owner's <properties> to `out`, later ones replacing earlier ones of the same name.
    void readProperties(pugi::xml_node owner, const std::string& context, ValueMap& out) const;
    /// The same into an arena, whose finish() keeps the later of two of one name.
    void readProperties(pugi::xml_node owner, const std::string& context, PropertyArena& out) const;

    /// True when a name pugixml gives (NUL-terminated) is `word`; cheaper than strcmp on the
    /// short names of the format, read thousands of times a map.
    static constexpr bool named(const char* s, std::string_view word) {
        for (char c : word) {
            if (*s++ != c) return false;
        }
        return *s == 0;
    }
    /// Quoted for an error line, cut short so a huge value cannot flood the log.
    static std::string quoted(std::string_view s);
    static bool parseInt(std::string_view s, int& out);
    static bool parseUnsigned(std::string_view s, uint32_t& out);
    static bool parseDouble(std::string_view s, double& out);

private:
    TmxFile(std::string text, const std::string& name, const char* kind);
    std::string message(ptrdiff_t offset, const std::string& what) const;
    /// Calls sink(property, name, type, text) for each named property of the owner.
    template <typename Sink> void eachProperty(pugi::xml_node owner, const std::string& context, Sink&& sink) const;
    Value propertyValue(pugi::xml_node property, std::string_view name, std::string_view type, std::string_view text,
                        const std::string& context) const;

    std::string text_;
    std::string name_;
    const char* kind_;
    pugi::xml_document doc_;
    mutable TextLocator locator_;
};

} // namespace qh
