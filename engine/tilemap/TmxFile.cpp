/*
 * Loads one XML file of a map and turns its attributes and properties into checked values. open()
 * finds and reads the file, then hands the text to parse(), which gives an object or logs and
 * gives null. The object keeps the text beside the document parsed from it: nodes yield byte
 * offsets, and the locator turns an offset into a place for the error line. Attribute readers look
 * up the attribute and pass it to the matching value reader, which falls back to a usable value
 * instead of stopping the read. Both readProperties() overloads share one walk and differ in where
 * they store the result.
 */
#include "engine/tilemap/TmxFile.h"

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/tilemap/PropertyArena.h"

namespace qh {

// locator_ is built from the member text_, not from the parameter, which has been moved from by
// then; text_ is declared before it in the class and so is initialised first. kind_ keeps the bare
// pointer, so the caller's string must outlive the object, as a literal does.
TmxFile::TmxFile(std::string text, const std::string& name, const char* kind)
    : text_(std::move(text)), name_(name), kind_(kind), locator_(text_) {}

std::unique_ptr<TmxFile> TmxFile::parse(std::string text, const std::string& name, const char* kind,
                                        const char* rootName) {
    // Made before the XML is parsed, because message() needs the object's text, name and kind to
    // place a fault.
    std::unique_ptr<TmxFile> file(new TmxFile(std::move(text), name, kind));
    if (file->text_.size() > kMaxTextBytes) {
        Log::error("%s %s: larger than %zu MiB; not read", kind, name.c_str(), kMaxTextBytes >> 20);
        return nullptr;
    }
    // load_buffer() parses a copy and leaves text_ as it was, so offsets into the source can still
    // be looked up in text_.
    pugi::xml_parse_result parsed = file->doc_.load_buffer(file->text_.data(), file->text_.size());
    if (!parsed) {
        Log::error("%s", file->message(parsed.offset, std::string("malformed XML: ") + parsed.description()).c_str());
        return nullptr;
    }
    pugi::xml_node root = file->root();
    // pugixml reports a document without any element as a parse error, so root is a real element
    // here.
    if (std::strcmp(root.name(), rootName) != 0) {
        file->error(root, std::string("root element is <") + root.name() + ">, expected <" + rootName + ">");
        return nullptr;
    }
    return file;
}

namespace {
/// The whole file in one read (a gate's map is read while the player waits), sized by its
/// length so that neither stdio's buffer nor a growing string copies it again.
std::optional<std::string> readWhole(const std::string& path, std::string& fault) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        fault = std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    // The length is a hint: when fstat() fails or gives 0, the buffer starts at one byte and grows
    // in the loop. For a stated 1000 bytes it gets 1001, so after a read of all 1000 there is room
    // left for the read that returns 0 at the end, and nothing is resized.
    size_t expected = ::fstat(fd, &info) == 0 && info.st_size > 0 ? size_t(info.st_size) : 0;
    // One byte past the cap is enough to tell the file is too large.
    std::string text(std::min(expected, TmxFile::kMaxTextBytes) + 1, '\0');
    size_t used = 0;
    for (;;) {
        // A full buffer would make read() ask for 0 bytes and its 0 look like the end of the file.
        // So the buffer doubles, up to kMaxTextBytes + 1; once that is full too the loop stops,
        // and parse() refuses the text by its size.
        if (used == text.size()) {
            if (text.size() > TmxFile::kMaxTextBytes) break;
            text.resize(std::min(text.size() * 2, TmxFile::kMaxTextBytes + 1));
        }
        ssize_t n = ::read(fd, text.data() + used, text.size() - used);
        // A signal came before any byte was read; the same read is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Taken before close(), which may set errno itself.
            fault = std::strerror(errno);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        used += size_t(n);
    }
    ::close(fd);
    text.resize(used);
    return text;
}
} // namespace

std::unique_ptr<TmxFile> TmxFile::open(const std::string& name, const char* kind, const char* rootName) {
    std::string path = FileUtils::shared().fullPathForFilename(name);
    if (path.empty()) {
        bool absolute = std::filesystem::path(name).is_absolute();
        Log::error("%s %s: file not found%s", kind, name.c_str(), absolute ? "" : " in the search paths");
        return nullptr;
    }
    std::string fault;
    std::optional<std::string> text = readWhole(path, fault);
    if (!text) {
        Log::error("%s %s: cannot read file: %s", kind, name.c_str(), fault.c_str());
        return nullptr;
    }
    // The name as asked for is passed on, not the path found: resolve() builds the names of
    // neighbouring files from its folder part.
    return parse(std::move(*text), name, kind, rootName);
}

std::string TmxFile::message(ptrdiff_t offset, const std::string& what) const {
    std::string line = std::string(kind_) + " " + name_ + ": ";
    // A negative offset means pugixml knows no place for the node; the line then goes without one.
    if (offset >= 0) line += locator_.place(static_cast<size_t>(offset)) + ": ";
    return line + what;
}

std::string TmxFile::message(pugi::xml_node node, const std::string& what) const {
    ptrdiff_t offset = node.offset_debug();
    // pugixml places an element at its name; the reader of the log looks for its '<'.
    if (node.type() == pugi::node_element && offset > 0) --offset;
    return message(offset, what);
}

void TmxFile::error(pugi::xml_node node, const std::string& what) const {
    Log::error("%s", message(node, what).c_str());
}

namespace {
/// The path without empty and "." parts, each ".." taking the part before it; nothing when a
/// ".." has no part of its own to take or nothing is left. A leading '/' stays.
std::optional<std::string> normalised(std::string_view path) {
    // out gains one part at a time and never shrinks below root, which is 1 for a leading '/' and
    // 0 otherwise. "maps/town/../tiles/a.tsx" goes through "maps", "maps/town", "maps" again and
    // "maps/tiles" to "maps/tiles/a.tsx".
    std::string out = !path.empty() && path.front() == '/' ? "/" : "";
    const size_t root = out.size();
    while (!path.empty()) {
        size_t cut = path.find('/');
        std::string_view part = path.substr(0, cut);
        path.remove_prefix(cut == std::string_view::npos ? path.size() : cut + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // There is no part left to take, so "a/../../b" fails at its second "..".
            if (out.size() == root) return std::nullopt;
            size_t slash = out.rfind('/');
            // From "maps/town" the slash at 4 leaves "maps". A lone part has no slash, or as in
            // "/a" just the leading one at 0, below root; both go back to the bare root.
            out.resize(slash == std::string::npos || slash < root ? root : slash);
            continue;
        }
        if (out.size() > root) out += '/';
        out += part;
    }
    if (out.size() == root) return std::nullopt;
    return out;
}
} // namespace

std::string TmxFile::resolve(pugi::xml_node at, const std::string& relative) const {
    if (relative.empty()) {
        error(at, "names no file");
        return {};
    }
    // "../tiles/a.tsx" named in "maps/town.tmx" joins to "maps/../tiles/a.tsx" and normalises to
    // "tiles/a.tsx". When this file's name has no folder part, the relative name is used as it
    // stands.
    size_t slash = name_.rfind('/');
    std::string joined = slash == std::string::npos || relative.front() == '/' ? relative
                                                                               : name_.substr(0, slash + 1) + relative;
    // A ".." that stays inside the map's own folders is the editor's way of naming a neighbour.
    std::optional<std::string> normal = normalised(joined);
    // Checked after normalising, so that isAssetName() judges the very name that is returned.
    if (!normal || !FileUtils::isAssetName(*normal)) {
        error(at, "file " + quoted(relative) + " leaves the asset folders; not read");
        return {};
    }
    return *normal;
}

std::string TmxFile::quoted(std::string_view s) {
    constexpr size_t kMax = 40;
    std::string out = "\"";
    out += s.substr(0, kMax);
    if (s.size() > kMax) out += "...";
    return out + "\"";
}

namespace {
// std::from_chars takes no leading '+', so one is dropped here. "+-5" and a lone "+" stay whole
// and then fail to parse.
std::string_view withoutPlus(std::string_view s) {
    if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
    return s;
}

// The number must fill the whole text: "12px" and " 12" fail, as do values out of T's range and,
// for an unsigned T, "-1". `out` may have been written even when this returns false ("12px" leaves
// 12), so callers must not use it then.
template <typename T> bool parseWhole(std::string_view s, T& out) {
    s = withoutPlus(s);
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}
} // namespace

bool TmxFile::parseInt(std::string_view s, int& out) { return parseWhole(s, out); }

bool TmxFile::parseUnsigned(std::string_view s, uint32_t& out) { return parseWhole(s, out); }

bool TmxFile::parseDouble(std::string_view s, double& out) {
    s = withoutPlus(s);
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars also reads "inf" and "nan", which must not get into positions or sizes.
    return !s.empty() && ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

int TmxFile::intAttribute(pugi::xml_node node, const char* attr, const std::string& context, int fallback) const {
    return intValue(node, node.attribute(attr), context, fallback);
}

uint32_t TmxFile::tileIdAttribute(pugi::xml_node node, const char* attr, const std::string& context) const {
    return tileIdValue(node, node.attribute(attr), context);
}

float TmxFile::floatAttribute(pugi::xml_node node, const char* attr, const std::string& context, float fallback) const {
    return floatValue(node, node.attribute(attr), context, fallback);
}

bool TmxFile::boolAttribute(pugi::xml_node node, const char* attr, const std::string& context, bool fallback) const {
    return boolValue(node, node.attribute(attr), context, fallback);
}

int TmxFile::intValue(pugi::xml_node node, pugi::xml_attribute a, const std::string& context, int fallback) const {
    // An absent attribute is normal and gives the fallback without a word; an empty one is
    // present, fails to parse and is logged.
    if (!a) return fallback;
    int v = 0;
    if (!parseInt(a.value(), v)) {
        error(node, context + ": attribute " + a.name() + "=" + quoted(a.value()) + " is not a whole number; using " +
                        std::to_string(fallback));
        return fallback;
    }
    return v;
}

// Read as unsigned because an id may carry flags in its high bits: 2147483649 does not fit an int.
// Absent and malformed both give 0, which the tile layers treat as an empty cell.
uint32_t TmxFile::tileIdValue(pugi::xml_node node, pugi::xml_attribute a, const std::string& context) const {
    uint32_t v = 0;
    if (a && !parseUnsigned(a.value(), v)) {
        error(node, context + ": attribute " + a.name() + "=" + quoted(a.value()) + " is not a tile id; using 0");
        return 0;
    }
    return v;
}

float TmxFile::floatValue(pugi::xml_node node, pugi::xml_attribute a, const std::string& context,
                          float fallback) const {
    if (!a) return fallback;
    double v = 0;
    // Parsed as double and then held to float's range, since converting a larger value is
    // undefined: "1e39" is a finite double but lies beyond FLT_MAX.
    if (!parseDouble(a.value(), v) || std::fabs(v) > FLT_MAX) {
        error(node, context + ": attribute " + a.name() + "=" + quoted(a.value()) + " is not a number; using " +
                        Value(double(fallback)).asString());
        return fallback;
    }
    return static_cast<float>(v);
}

bool TmxFile::boolValue(pugi::xml_node node, pugi::xml_attribute a, const std::string& context, bool fallback) const {
    if (!a) return fallback;
    std::string_view v = a.value();
    if (v == "1" || v == "true") return true;
    if (v == "0" || v == "false") return false;
    error(node,
          context + ": attribute " + a.name() + "=" + quoted(v) + " is not 0 or 1; using " + (fallback ? "1" : "0"));
    return fallback;
}

// The views given to the sink point into the parsed document, so a sink that keeps text beyond the
// life of this file must copy it.
template <typename Sink>
void TmxFile::eachProperty(pugi::xml_node owner, const std::string& context, Sink&& sink) const {
    // One pass over the children and attributes: a map's objects carry thousands of properties.
    for (pugi::xml_node properties = owner.first_child(); properties; properties = properties.next_sibling()) {
        if (!named(properties.name(), "properties")) continue;
        for (pugi::xml_node property = properties.first_child(); property; property = property.next_sibling()) {
            if (!named(property.name(), "property")) continue;
            pugi::xml_attribute name, value, type;
            for (pugi::xml_attribute a = property.first_attribute(); a; a = a.next_attribute()) {
                const char* key = a.name();
                if (named(key, "name")) name = a;
                else if (named(key, "value")) value = a;
                else if (named(key, "type")) type = a;
            }
            // This tests for the attribute, not its text: name="" goes on to the sink as an empty
            // name.
            if (!name) {
                error(property, context + ": property without a name; skipped");
                continue;
            }
            // Multi-line strings are written as element text instead of a value attribute.
            std::string_view text = value ? value.value() : property.text().get();
            // value="" is a present attribute and gives empty text, whatever the element holds. A
            // missing type arrives as "", which propertyValue() and the arena overload both treat
            // as text.
            sink(property, std::string_view(name.value()), std::string_view(type.value()), text);
        }
    }
}

void TmxFile::readProperties(pugi::xml_node owner, const std::string& context, ValueMap& out) const {
    eachProperty(owner, context,
                 [&](pugi::xml_node property, std::string_view name, std::string_view type, std::string_view text) {
                     out.insert_or_assign(std::string(name), propertyValue(property, name, type, text, context));
                 });
}

void TmxFile::readProperties(pugi::xml_node owner, const std::string& context, PropertyArena& out) const {
    eachProperty(owner, context,
                 [&](pugi::xml_node property, std::string_view name, std::string_view type, std::string_view text) {
                     // Numbers are checked and converted here, so every fault is named while the map is read.
                     if (type == "int" || type == "float" || type == "bool")
                         out.addValue(name, propertyValue(property, name, type, text, context));
                     else out.addText(name, text);
                 });
}

Value TmxFile::propertyValue(pugi::xml_node property, std::string_view name, std::string_view type,
                             std::string_view text, const std::string& context) const {
    // Logs and no more; each branch below still returns a value, so a malformed property is
    // present with a default rather than missing.
    auto bad = [&](const char* what) {
        error(property, context + ": property " + quoted(name) + ": " + std::string(type) + " value " + quoted(text) +
                            " " + what);
    };
    if (type == "int") {
        int v = 0;
        if (!parseInt(text, v)) {
            bad("is not a whole number; using 0");
            return Value(0);
        }
        return Value(v);
    }
    // Kept as a double, without the float range check of floatValue().
    if (type == "float") {
        double v = 0;
        if (!parseDouble(text, v)) {
            bad("is not a number; using 0");
            return Value(0.0);
        }
        return Value(v);
    }
    if (type == "bool") {
        if (text == "true" || text == "1") return Value(true);
        if (text != "false" && text != "0") bad("is not true or false; using false");
        return Value(false);
    }
    // string, and the types the game reads as text: color, file, object, class.
    return Value(std::string(text));
}

} // namespace qh
