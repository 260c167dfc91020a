/*
 * Turns XML property-list text into a Value tree in two stages: pugixml parses the whole buffer,
 * then a Converter walks the elements recursively and picks a conversion by tag name. The first
 * fault ends the walk: the method that meets it stores one located message in the converter and
 * returns false, which its callers pass up. parse then logs that message and returns it with an
 * empty root, so a result carries a tree or an error, not both. Reading from disk gathers the
 * bytes first and then takes the same path.
 */
#include "engine/plist/PlistReader.h"

#include "engine/base/Log.h"
#include "engine/base/TextLocator.h"
#include "engine/base/ThrowGuard.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace qh {

namespace {

// Only the four whitespace characters of XML count, whatever the locale; std::isspace would also
// need its argument cast to unsigned char.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

bool isBlank(std::string_view s) { return trim(s).empty(); }

/// Drops one leading '+', which from_chars does not take; "+-1" stays invalid.
std::string_view withoutPlus(std::string_view s) {
    // A lone "+" keeps its sign so that from_chars refuses it. "+5" becomes "5"; "+-1" is left
    // whole, because without the plus it would pass as -1.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
    return s;
}

/// Error text quoted for a log line, cut short so a huge bad value cannot flood the log.
std::string quoted(std::string_view s) {
    // Counted in bytes: a value of 40 is quoted whole, one of 41 loses its last byte and gains the
    // dots.
    constexpr size_t kMax = 40;
    std::string out = "\"";
    out += s.substr(0, kMax);
    if (s.size() > kMax) out += "...";
    out += "\"";
    return out;
}

// Serves one document. The text given to the constructor must be the buffer the document was
// loaded from, since pugixml's offsets are looked up in it, and the name is held by reference and
// must outlive the converter.
class Converter {
public:
    Converter(std::string_view text, const std::string& name) : name_(name), locator_(text) {}

    bool convertRoot(const pugi::xml_document& doc, Value& out);
    const std::string& error() const { return error_; }

    /// Builds "plist NAME: line L, column C: WHAT"; a negative offset leaves the place out.
    std::string message(ptrdiff_t offset, const std::string& what) const;
    std::string message(pugi::xml_node node, const std::string& what) const;

private:
    bool convert(pugi::xml_node node, int depth, Value& out);
    bool convertDict(pugi::xml_node node, int depth, Value& out);
    bool convertArray(pugi::xml_node node, int depth, Value& out);
    bool convertInteger(pugi::xml_node node, Value& out);
    bool convertReal(pugi::xml_node node, Value& out);
    /// Text children of a scalar element joined; fails on an element inside it.
    bool textOf(pugi::xml_node node, std::string& out);
    bool fail(pugi::xml_node node, const std::string& what);

    const std::string& name_;
    // Mutable lets the const message methods look up a place even if that changes the locator's
    // own state.
    mutable TextLocator locator_;
    // Written by fail alone, so the out-of-int-range notice of convertInteger, which goes straight
    // to the log, does not count as a failure.
    std::string error_;
};

std::string Converter::message(ptrdiff_t offset, const std::string& what) const {
    std::string line = "plist " + name_ + ": ";
    // Offset 0 is a real place, the first byte of the text, so the test must let it through.
    if (offset >= 0) line += locator_.place(static_cast<size_t>(offset)) + ": ";
    return line + what;
}

std::string Converter::message(pugi::xml_node node, const std::string& what) const {
    // offset_debug gives -1 when pugixml cannot tell the place; the test below leaves that value
    // alone and the message then names no line.
    ptrdiff_t offset = node.offset_debug();
    // pugixml places an element at its name; the reader of the log looks for its '<'.
    if (node.type() == pugi::node_element && offset > 0) --offset;
    return message(offset, what);
}

// Returns false so that a caller can record the fault and leave in one statement.
bool Converter::fail(pugi::xml_node node, const std::string& what) {
    error_ = message(node, what);
    return false;
}

bool Converter::convertRoot(const pugi::xml_document& doc, Value& out) {
    pugi::xml_node root = doc.document_element();
    // pugixml accepts several top-level elements, while a property list has one, so the siblings
    // after the first are searched for another element.
    for (pugi::xml_node other = root.next_sibling(); other; other = other.next_sibling()) {
        if (other.type() == pugi::node_element) return fail(other, "more than one root element");
    }
    if (std::strcmp(root.name(), "plist") != 0) {
        return fail(root, std::string("root element is <") + root.name() + ">, expected <plist>");
    }
    pugi::xml_node value;
    for (pugi::xml_node child : root.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            // Blank text between elements is only layout; other text would be lost silently if it
            // were not refused here.
            if (!isBlank(child.value())) return fail(child, "text " + quoted(trim(child.value())) + " inside <plist>");
            continue;
        }
        if (child.type() != pugi::node_element) continue;
        if (value) return fail(child, "<plist> holds more than one value");
        value = child;
    }
    if (!value) return fail(root, "<plist> holds no value");
    // The root value is level 1, so 64 nested containers pass and the 65th fails.
    return convert(value, 1, out);
}

// Tags are matched exactly, case included. out is assigned only once an element has converted
// completely, so a failure leaves no half-built value in it.
bool Converter::convert(pugi::xml_node node, int depth, Value& out) {
    std::string_view tag = node.name();
    if (tag == "dict") return convertDict(node, depth, out);
    if (tag == "array") return convertArray(node, depth, out);
    if (tag == "integer") return convertInteger(node, out);
    if (tag == "real") return convertReal(node, out);
    if (tag == "true" || tag == "false") {
        out = Value(tag == "true");
        return true;
    }
    // Text is kept as written, with its surrounding spaces, and a date stays a string that nobody
    // has checked for form.
    if (tag == "string" || tag == "date") {
        std::string s;
        if (!textOf(node, s)) return false;
        out = Value(std::move(s));
        return true;
    }
    if (tag == "data") {
        std::string s;
        if (!textOf(node, s)) return false;
        // Base64 ignores whitespace; editors wrap long data over many lines.
        std::erase_if(s, isSpace);
        // The Base64 characters themselves are stored; decoding is left to whoever uses the value.
        out = Value(std::move(s));
        return true;
    }
    // convertDict consumes its own keys and does not pass them here, so a key that arrives belongs
    // to no dict.
    if (tag == "key") return fail(node, "<key> outside a <dict>");
    return fail(node, "unknown element <" + std::string(tag) + ">");
}

bool Converter::convertDict(pugi::xml_node node, int depth, Value& out) {
    // Tested before any child is visited, which bounds the recursion between convert and the
    // container methods and so the stack it needs.
    if (depth > PlistReader::kMaxDepth) {
        return fail(node, "containers nested deeper than " + std::to_string(PlistReader::kMaxDepth));
    }
    ValueMap map;
    // Doubles as the state of the loop: a null node means a key is expected next, a set one means
    // its value is. For key a, integer 1, it is set, then cleared once the pair is stored.
    pugi::xml_node key;
    std::string keyText;
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            if (!isBlank(child.value())) return fail(child, "text " + quoted(trim(child.value())) + " inside <dict>");
            continue;
        }
        if (child.type() != pugi::node_element) continue;
        if (std::strcmp(child.name(), "key") == 0) {
            // Reported at the earlier key, the one left without a value: for key a followed by key
            // b the message names a.
            if (key) return fail(key, "<key> " + quoted(keyText) + " has no value");
            if (!textOf(child, keyText)) return false;
            key = child;
            continue;
        }
        if (!key) return fail(child, std::string("<") + child.name() + "> in <dict> without a <key>");
        Value value;
        if (!convert(child, depth + 1, value)) return false;
        // A key that occurs twice keeps its last value.
        map.insert_or_assign(keyText, std::move(value));
        key = pugi::xml_node();
    }
    // Catches a key that ends the dict, which no later child could reveal.
    if (key) return fail(key, "<key> " + quoted(keyText) + " has no value");
    out = Value(std::move(map));
    return true;
}

bool Converter::convertArray(pugi::xml_node node, int depth, Value& out) {
    if (depth > PlistReader::kMaxDepth) {
        return fail(node, "containers nested deeper than " + std::to_string(PlistReader::kMaxDepth));
    }
    ValueVector items;
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            if (!isBlank(child.value())) return fail(child, "text " + quoted(trim(child.value())) + " inside <array>");
            continue;
        }
        if (child.type() != pugi::node_element) continue;
        Value value;
        if (!convert(child, depth + 1, value)) return false;
        items.push_back(std::move(value));
    }
    out = Value(std::move(items));
    return true;
}

bool Converter::convertInteger(pugi::xml_node node, Value& out) {
    std::string raw;
    if (!textOf(node, raw)) return false;
    std::string_view s = trim(raw);
    std::string_view digits = withoutPlus(s);
    long long v = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    // "12.5" stops at the point and fails on the end test. An overflowing number still has its
    // digits consumed, so one followed by a letter is also refused here.
    if (ec == std::errc::invalid_argument || end != digits.data() + digits.size()) {
        return fail(node, "<integer> " + quoted(s) + " is not a whole number");
    }
    // On overflow from_chars leaves v at 0, so the error code must be tested too, or a huge number
    // would be read as 0.
    if (ec == std::errc() && v >= INT_MIN && v <= INT_MAX) {
        out = Value(static_cast<int>(v));
        return true;
    }
    // Value holds int only; a bigger whole number keeps its size as a double.
    double d = 0;
    // Reached by 3000000000, which fits long long but not int, and by numbers too long for long
    // long; both are read again from the text as a double.
    auto [dEnd, dEc] = std::from_chars(digits.data(), digits.data() + digits.size(), d);
    if (dEc != std::errc() || !std::isfinite(d)) return fail(node, "<integer> " + quoted(s) + " is out of range");
    Log::error("%s", message(node, "<integer> " + quoted(s) + " is outside int range, read as real").c_str());
    out = Value(d);
    return true;
}

bool Converter::convertReal(pugi::xml_node node, Value& out) {
    std::string raw;
    if (!textOf(node, raw)) return false;
    std::string_view s = trim(raw);
    std::string_view digits = withoutPlus(s);
    double d = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), d);
    if (digits.empty() || ec == std::errc::invalid_argument || end != digits.data() + digits.size()) {
        return fail(node, "<real> " + quoted(s) + " is not a number");
    }
    // Tested after the whole-text check, so "1e999" is out of range while "1e999x" is not a
    // number.
    if (ec == std::errc::result_out_of_range) return fail(node, "<real> " + quoted(s) + " is out of range");
    // from_chars accepts "inf" and "nan" as numbers, hence the separate test.
    if (!std::isfinite(d)) return fail(node, "<real> " + quoted(s) + " is not a finite number");
    out = Value(d);
    return true;
}

bool Converter::textOf(pugi::xml_node node, std::string& out) {
    // convertDict passes the same string for each key, so the text of the one before must go
    // first.
    out.clear();
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            // Text may come in several nodes: "a" followed by a CDATA section "b" gives "ab".
            out += child.value();
        } else if (child.type() == pugi::node_element) {
            return fail(child, std::string("element <") + child.name() + "> inside <" + node.name() + ">");
        }
    }
    return true;
}

} // namespace

PlistResult PlistReader::parse(std::string_view text, const std::string& name) {
    PlistResult result;
    Converter converter(text, name);
    // Anything thrown while parsing or converting is turned into an ordinary failed result below;
    // no place in the text is known for it, hence the offset of -1.
    auto thrown = ThrowGuard::run([&] {
        pugi::xml_document doc;
        // Whitespace-only text is kept where it is an element's only content: <string> </string> is " ".
        pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(),
                                                        pugi::parse_default | pugi::parse_ws_pcdata_single);
        if (!parsed)
            result.error = converter.message(parsed.offset, std::string("malformed XML: ") + parsed.description());
        else if (converter.convertRoot(doc, result.root)) result.ok = true;
        else result.error = converter.error();
    });
    if (thrown) {
        result.ok = false;
        result.error = converter.message(-1, "not read: " + *thrown);
    }
    if (result.ok) return result;
    result.root = Value();
    Log::error("%s", result.error.c_str());
    return result;
}

PlistResult PlistReader::readFile(const std::string& fullPath) {
    std::FILE* file = std::fopen(fullPath.c_str(), "rb");
    std::string text;
    bool readOk = file != nullptr;
    // Copied at once, because later library calls may overwrite errno; the value matters only if
    // the open failed.
    int err = errno;
    if (file) {
        char buffer[16384];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
        // fread returns 0 both at the end and on an error, and only ferror tells them apart. errno
        // is taken before fclose can change it.
        if (std::ferror(file)) {
            readOk = false;
            err = errno;
        }
        std::fclose(file);
    }
    if (!readOk) {
        PlistResult result;
        result.error = "plist " + fullPath + ": cannot read file: " + std::strerror(err);
        Log::error("%s", result.error.c_str());
        return result;
    }
    // An empty file gets this far and fails as malformed XML, since it has no root element.
    return parse(text, fullPath);
}

} // namespace qh
