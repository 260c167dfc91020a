/*
 * Parses skeleton XML into armatures, reporting each fault with its line and its place in the
 * document. read runs readDocument under a guard against exceptions, and from there the readers go
 * down through armatures, bones, movements, tracks and keys. Each reader collects an element's
 * attributes in one pass through a field table, then checks what is required and in range. A
 * faulty part is reported and left out while its siblings are still read, but malformed XML, a
 * wrong root or a sheet that does not load fails the whole file. The sheet must load before the
 * bones, because displays look their frames up in the cache.
 */
#include "engine/skeleton/ArmatureFileReader.h"

#include "engine/assets/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/base/ThrowGuard.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>
#include <type_traits>
#include <utility>

namespace qh {

namespace {

constexpr const char* kDefaultSheet = "skeleton.plist";

// XML's white space.
bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The result is a view into the caller's text, so it must not outlive it.
std::string_view trimmed(const char* text) {
    std::string_view s(text);
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// Whatever from_chars reads, with white space around it.
template <typename T> bool parseAnyNumber(const char* text, T& out) {
    std::string_view s = trimmed(text);
    if (s.empty()) return false;
    T value{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The number must fill the whole text, so "12px" fails. from_chars takes no leading plus, so
    // "+5" fails as well.
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars also reads "inf" and "nan", which would spoil every transform computed from
        // them.
        if (!std::isfinite(value)) return false;
    }
    out = value;
    return true;
}

// Seven digits reach at most 9,999,999, below 2^24 = 16,777,216, up to which a float holds every
// whole number. Raising this limit would break the exactness.
constexpr int kShortDigits = 7;
constexpr std::array<float, kShortDigits + 1> kPowersOfTen{1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};

// The files write short plain decimals ("12", "-0.35") as a rule. With at most seven digits, the digits read as a
// whole number and the power of ten that scales them are both exact in a float, so one division gives the nearest
// float, as from_chars does. False when the text is anything else.
inline bool parseShortDecimal(const char* text, float& out) {
    const bool negative = *text == '-';
    uint32_t digits = 0;
    int count = 0;
    int decimals = 0;
    bool point = false;
    // Adding the bool skips the minus sign. "-0.35" then collects digits = 35 with decimals = 2,
    // and 35 / 100 gives 0.35, negated at the end.
    for (const char* p = text + negative; *p; ++p) {
        if (*p >= '0' && *p <= '9') {
            // Leading zeros count too, so "0.1234567" has eight digits and is left to from_chars.
            if (++count > kShortDigits) return false;
            digits = digits * 10 + static_cast<uint32_t>(*p - '0');
            decimals += point;
        } else if (*p == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    // Catches texts without a digit, such as "", "-" and ".".
    if (count == 0) return false;
    const float value = static_cast<float>(digits) / kPowersOfTen[static_cast<size_t>(decimals)];
    out = negative ? -value : value;
    return true;
}

inline bool parseNumber(const char* text, float& out) {
    // The short reader writes out only on success, so the slower one starts from an untouched
    // value; if both fail, the caller's default stands.
    return parseShortDecimal(text, out) || parseAnyNumber(text, out);
}

inline bool parseNumber(const char* text, int& out) {
    // An optional minus and up to nine digits, as written as a rule, cannot overflow: read where they stand.
    const bool negative = *text == '-';
    int value = 0;
    int count = 0;
    const char* p = text + negative;
    for (; *p >= '0' && *p <= '9'; ++p) {
        // Nine digits reach at most 999,999,999, which fits in a 32-bit int; from the tenth on,
        // from_chars checks for overflow.
        if (++count > 9) return parseAnyNumber(text, out);
        value = value * 10 + (*p - '0');
    }
    // Anything left over, such as a trailing blank or the ".5" of "1.5", goes to the general
    // reader, which accepts the first and refuses the second.
    if (*p || count == 0) return parseAnyNumber(text, out);
    out = negative ? -value : value;
    return true;
}

bool parseFlag(const char* text, bool& out) {
    // The usual one-character flags are settled without trimming; text[1] is read only when
    // text[0] is not the terminator.
    if ((text[0] == '0' || text[0] == '1') && !text[1]) {
        out = text[0] == '1';
        return true;
    }
    std::string_view v = trimmed(text);
    if (v == "1" || v == "true") out = true;
    else if (v == "0" || v == "false") out = false;
    else return false;
    return true;
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// Files list keys and events in time order as a rule; sorting only those that are not spares the
// sort's buffer.
template <typename T> void sortByTime(std::vector<T>& items) {
    auto earlier = [](const T& l, const T& r) { return l.time < r.time; };
    // A stable sort keeps items of equal time in file order. Sampling depends on it, since the
    // later of two keys at one time is the one that counts.
    if (!std::is_sorted(items.begin(), items.end(), earlier)) std::stable_sort(items.begin(), items.end(), earlier);
}

// Whether two element or attribute names are the same: short names, compared in place.
bool named(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    // True only when both names ended together: "key" against "keys" stops at the terminator and
    // 's', which differ.
    return *a == *b;
}

// Calls visit(child, name) for each element child, in order. Only elements have names (the parse
// keeps no comments), so a nameless child is text, or the end of the list.
template <typename Visit> void forEachElement(const pugi::xml_node& node, Visit&& visit) {
    // The loop tests the child only when its name is empty, so text between elements is passed
    // over and only the null node ends the walk.
    for (pugi::xml_node child = node.first_child();; child = child.next_sibling()) {
        const char* name = child.name();
        if (*name) visit(child, name);
        else if (!child) break;
    }
}

// Every known name fits in eight bytes: packed into a word, a name is matched by one comparison.
constexpr uint64_t packed(std::string_view s) {
    // The first character takes the lowest byte, so "x" packs to 0x78. Names must not exceed eight
    // characters, because a further one would shift past the word; "rotation" and "duration" fill
    // it exactly.
    uint64_t word = 0;
    for (size_t i = 0; i < s.size(); ++i) word |= uint64_t(static_cast<unsigned char>(s[i])) << (8 * i);
    return word;
}

std::string seconds(float s) {
    char text[32];
    // "%g" drops needless zeros, so a duration of 1.5 is logged as "1.5" and 2 as "2".
    std::snprintf(text, sizeof text, "%g", s);
    return text;
}

} // namespace

// An element with its name, fetched once because the children of an armature are walked twice.
// Both refer into the parsed document and are valid only as long as it is.
struct ArmatureFileReader::Child {
    pugi::xml_node node;
    const char* name;
};

// Lists kept from read to read on the thread, so that a read of a small file makes none of its own.
std::vector<ArmatureFileReader::Child>& ArmatureFileReader::scratchChildren() {
    // Entries of an earlier read may remain here, so the user clears the list first. readArmature
    // loops over it while reading bones and movements, so nothing called from that loop may use
    // this list.
    thread_local std::vector<Child> children;
    return children;
}

std::vector<BoneTrack>& ArmatureFileReader::scratchTracks() {
    // Holds the tracks of one movement at a time; they are moved out when the movement is
    // complete, and the list keeps its capacity.
    thread_local std::vector<BoneTrack> tracks;
    return tracks;
}

std::vector<BoneKeyframe>& ArmatureFileReader::scratchKeys() {
    // Holds the keys of one track at a time. They are copied out, so the capacity stays for the
    // next track.
    thread_local std::vector<BoneKeyframe> keys;
    return keys;
}

inline ArmatureFileReader::Key ArmatureFileReader::keyOf(const char* name) {
    struct Known {
        uint64_t word;
        Key key;
    };
    // A multiplier that sends each known name's word to a slot of its own, so that a name is matched by
    // one look-up and one comparison, with no branch on which name it is.
    constexpr uint64_t kSpread = 0xacc66a576518093d;
    // Shifting by 59 leaves the top five bits of the product, a slot in 0..31, which is why the
    // table has 32 entries.
    constexpr auto slotOf = [](uint64_t word) { return static_cast<size_t>((word * kSpread) >> 59); };
    static constexpr std::array<Known, 32> kKnown = [slotOf] {
        constexpr std::pair<std::string_view, Key> names[] = {
            {"x", Key::X},
            {"y", Key::Y},
            {"z", Key::Z},
            {"scaleX", Key::ScaleX},
            {"scaleY", Key::ScaleY},
            {"rotation", Key::Rotation},
            {"opacity", Key::Opacity},
            {"time", Key::Time},
            {"display", Key::Display},
            {"tween", Key::Tween},
            {"name", Key::Name},
            {"parent", Key::Parent},
            {"frame", Key::Frame},
            {"bone", Key::Bone},
            {"duration", Key::Duration},
            {"loop", Key::Loop},
            {"blend", Key::Blend},
            {"sheet", Key::Sheet},
        };
        // Slots that no name takes keep word 0 and Key::Unknown, so Unknown has to be the
        // enumerator with the value 0.
        std::array<Known, 32> table{};
        for (const auto& [text, key] : names) {
            Known& known = table[slotOf(packed(text))];
            // Two names in one slot would not compile: a constant expression cannot throw.
            if (known.key != Key::Unknown) throw "two names share a slot";
            known = {packed(text), key};
        }
        return table;
    }();
    // Packs the name in the same byte order as packed(), but stops after eight characters.
    uint64_t word = 0;
    size_t length = 0;
    for (; length < 8 && name[length]; ++length)
        word |= uint64_t(static_cast<unsigned char>(name[length])) << (8 * length);
    // A ninth character rules out every known name; without this test "rotationX" would match
    // "rotation".
    if (name[length]) return Key::Unknown;
    const Known& known = kKnown[slotOf(word)];
    // Unknown names can land in a taken slot too, so the whole word is compared.
    return known.word == word ? known.key : Key::Unknown;
}

inline bool ArmatureFileReader::Field::parse(const char* text) const {
    // Number, Whole and Flag values are stored straight through the field's pointer. Text fields
    // have no target here; the caller takes their text from the result of readFields.
    switch (kind) {
    case Kind::Text: return true;
    case Kind::Number: return parseNumber(text, *number);
    case Kind::Whole: return parseNumber(text, *whole);
    case Kind::Flag: return parseFlag(text, *flag);
    }
    return false;
}

// The caller's own fields come first and the six pose fields after them, so the caller's positions
// stay 0..N-1; three own fields give a table of nine, with the pose at 3..8. The table points into
// the pose, which must stay in place while the table is used.
template <size_t N>
std::array<ArmatureFileReader::Field, N + 6> ArmatureFileReader::withPose(const std::array<Field, N>& own,
                                                                          BonePose& pose) {
    // The index pack spells out own[0], own[1] and so on, since an array cannot be spread into an
    // initialiser directly.
    return [&]<size_t... I>(std::index_sequence<I...>) {
        return std::array<Field, N + 6>{{
            own[I]...,
            {Key::X, &pose.position.x},
            {Key::Y, &pose.position.y},
            {Key::ScaleX, &pose.scaleX},
            {Key::ScaleY, &pose.scaleY},
            {Key::Rotation, &pose.rotation},
            {Key::Opacity, &pose.opacity},
        }};
    }
    (std::make_index_sequence<N>());
}

ArmatureFileReader::ArmatureFileReader(std::string fileName) : file_(std::move(fileName)) {}

ArmatureFileReader::~ArmatureFileReader() = default;

std::string ArmatureFileReader::Where::text() const {
    // Outer places come first. An armature named hero holding a bone named arm gives: armature
    // "hero" bone "arm". The chain is turned into text only when an error is reported, so a clean
    // read builds none of these strings.
    std::string out = outer ? outer->text() : std::string();
    out += label;
    if (quoted) out += '"';
    out += name;
    if (quoted) out += '"';
    out += tail;
    return out;
}

int ArmatureFileReader::lineOf(size_t offset) {
    // The table of line starts is built at the first error of a read and reused for the later
    // ones.
    if (lineStarts_.empty()) {
        lineStarts_.push_back(0);
        for (size_t i = 0; i < text_.size(); ++i) {
            if (text_[i] == '\n') lineStarts_.push_back(i + 1);
        }
    }
    auto it = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
    return static_cast<int>(it - lineStarts_.begin());
}

void ArmatureFileReader::report(std::string line) {
    // Logged before the string is moved away. The "%s" keeps percent signs from the file from
    // being taken as format directives.
    Log::error("%s", line.c_str());
    errors_.push_back(std::move(line));
}

void ArmatureFileReader::errorAtOffset(size_t offset, const std::string& what) {
    report("skeleton " + file_ + ":" + std::to_string(lineOf(offset)) + ": " + what);
}

void ArmatureFileReader::error(const pugi::xml_node& node, const Where& where, const std::string& what) {
    ptrdiff_t offset = node.offset_debug();
    errorAtOffset(offset < 0 ? 0 : static_cast<size_t>(offset), where.text() + ": " + what);
}

template <size_t N>
ArmatureFileReader::FieldsRead<N> ArmatureFileReader::readFields(const pugi::xml_node& node,
                                                                 const FieldTable<N>& table) {
    // Bit i of present and text[i] belong to field i of the table, so a caller can tell a missing
    // attribute, whose text is null, from an empty one.
    FieldsRead<N> read;
    // A parsed attribute always has a name, so a nameless one is the end of the list.
    for (pugi::xml_attribute a = node.first_attribute();; a = a.next_attribute()) {
        const char* name = a.name();
        if (!*name) break;
        // Maps the attribute's key to its position in this table; N marks a key the table lacks,
        // even one that another element knows.
        const size_t i = table.slot[static_cast<size_t>(keyOf(name))];
        // Unknown attributes are only noted here, because the element's name, which the error line
        // shows, may not have been read yet.
        if (i == N) {
            read.unknown = true;
            continue;
        }
        const char* value = a.value();
        if (!(read.present & (1u << i))) {
            read.present |= 1u << i;
            read.text[i] = value;
        }
        const Field& field = table.fields[i];
        // Text fields are not parsed here; movements and events declare their numbers as text and
        // parse them after the name is known. Of several bad values the first is kept, and it
        // points into the table.
        if (field.kind != Field::Kind::Text && !field.parse(value) && !read.bad) {
            read.bad = &field;
            read.badName = name;
            read.badValue = value;
        }
    }
    return read;
}

template <size_t N>
void ArmatureFileReader::reportUnknown(const pugi::xml_node& node, const FieldTable<N>& table, const Where& where) {
    // A second walk over the attributes, made only when readFields met an unknown one, so ordinary
    // elements are walked once.
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        if (!table.knows(keyOf(a.name())))
            error(node, where, std::string("unknown attribute ") + quoted(a.name()) + " ignored");
    }
}

template <size_t N>
bool ArmatureFileReader::checkPose(const pugi::xml_node& node, const FieldsRead<N>& read, const BonePose& pose,
                                   const Where& where) {
    // read.bad may be any parsed field of the table, so this also catches a bad z of a bone or a
    // bad time, display or tween of a key.
    if (!read.bad && pose.opacity >= 0 && pose.opacity <= 255) return true;
    reportBadPose(node, read.bad, read.badName, read.badValue, where);
    return false;
}

void ArmatureFileReader::reportBadPose(const pugi::xml_node& node, const Field* bad, const char* name,
                                       const char* value, const Where& where) {
    // Without a bad field the opacity was out of range. It must come from this element's
    // attribute, because the default of 255 and the bone's own opacity, which keys start from, are
    // already within 0..255.
    if (!bad) {
        error(node, where, "opacity " + std::string(node.attribute("opacity").value()) + " is outside 0..255");
        return;
    }
    using Kind = Field::Kind;
    // Text fields are never marked bad, so the last case stands for flags.
    const char* expected = bad->kind == Kind::Number  ? "a number"
                           : bad->kind == Kind::Whole ? "a whole number"
                                                      : "0 or 1";
    error(node, where, std::string("attribute ") + name + "=" + quoted(value) + " is not " + expected);
}

bool ArmatureFileReader::require(const pugi::xml_node& node, const char* text, const char* attribute,
                                 const Where& where) {
    // An empty value counts as missing, just like an absent attribute.
    if (text && *text) return true;
    error(node, where, std::string("missing attribute ") + quoted(attribute));
    return false;
}

bool ArmatureFileReader::readFloat(const pugi::xml_node& node, const char* text, const char* attribute, float& out,
                                   const Where& where) {
    // An absent attribute is no error and leaves out at its default, such as a blend of 0; an
    // attribute that is needed must be checked for null before this call.
    if (!text || parseNumber(text, out)) return true;
    error(node, where, std::string("attribute ") + attribute + "=" + quoted(text) + " is not a number");
    return false;
}

bool ArmatureFileReader::readBool(const pugi::xml_node& node, const char* text, const char* attribute, bool& out,
                                  const Where& where) {
    if (!text || parseFlag(text, out)) return true;
    error(node, where, std::string("attribute ") + attribute + "=" + quoted(text) + " is not 0 or 1");
    return false;
}

std::optional<std::vector<ArmatureData>> ArmatureFileReader::read(const std::string& text,
                                                                  const SheetLoader& loadSheet) {
    // The error list covers one read, so a reader can be used again.
    errors_.clear();
    std::optional<std::vector<ArmatureData>> armatures;
    auto work = [&] { armatures = readDocument(text, loadSheet); };
    // Passed by reference, the work needs no copy on the heap.
    if (auto thrown = ThrowGuard::run(std::ref(work))) {
        report("skeleton " + file_ + ": not read: " + *thrown);
        // An exception anywhere discards the whole file, including armatures already finished.
        return std::nullopt;
    }
    return armatures;
}

std::optional<std::vector<ArmatureData>> ArmatureFileReader::readDocument(const std::string& text,
                                                                          const SheetLoader& loadSheet) {
    // lineOf needs the text to place errors, and the line starts of an earlier text would give
    // wrong numbers, so both are set before anything can be reported.
    text_ = text;
    lineStarts_.clear();

    pugi::xml_document doc;
    // parse_default leaves out comments, which forEachElement counts on when it takes a nameless
    // child for text.
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        errorAtOffset(static_cast<size_t>(std::max<ptrdiff_t>(parsed.offset, 0)),
                      std::string("malformed XML: ") + parsed.description());
        return std::nullopt;
    }
    pugi::xml_node root = doc.document_element();
    if (!named(root.name(), "skeleton")) {
        // A document without a root element has an empty root name and also lands here; the node
        // itself tells the two cases apart.
        if (root) error(root, {nullptr, "", root.name(), true}, "the root element is not <skeleton>");
        else errorAtOffset(0, "no root element");
        return std::nullopt;
    }
    const Where skeleton{nullptr, "<skeleton>"};
    static constexpr FieldTable fields(std::array{Field(Key::Sheet)});
    const auto attributes = readFields(root, fields);
    if (attributes.unknown) reportUnknown(root, fields, skeleton);
    // Both an absent and an empty attribute select the default sheet.
    std::string sheet = attributes.value(0) ? attributes.value(0) : "";
    if (sheet.empty()) sheet = kDefaultSheet;
    if (!loadSheet(sheet)) {
        error(root, skeleton, "sprite sheet " + quoted(sheet) + " did not load");
        return std::nullopt;
    }

    std::vector<ArmatureData> armatures;
    forEachElement(root, [&](const pugi::xml_node& child, const char* name) {
        if (!named(name, "armature")) {
            error(child, skeleton, "unknown element <" + std::string(name) + "> ignored");
            return;
        }
        std::optional<ArmatureData> armature = readArmature(child);
        if (!armature) return;
        // The first armature of a name wins. The test comes after the full read, so faults inside
        // the second one are reported as well.
        bool duplicate = std::any_of(armatures.begin(), armatures.end(),
                                     [&](const ArmatureData& a) { return a.name == armature->name; });
        if (duplicate) {
            error(child, {nullptr, "armature ", armature->name.c_str(), true},
                  "a second armature of that name skipped");
            return;
        }
        armatures.push_back(std::move(*armature));
    });
    // A skeleton without any armature gives an empty list, not a failure.
    return armatures;
}

std::optional<ArmatureData> ArmatureFileReader::readArmature(const pugi::xml_node& node) {
    static constexpr FieldTable fields(std::array{Field(Key::Name)});
    const auto attributes = readFields(node, fields);
    if (!require(node, attributes.value(0), "name", {nullptr, "<armature>"})) return std::nullopt;
    ArmatureData armature;
    armature.file = file_;
    armature.name = attributes.value(0);
    const Where where{nullptr, "armature ", armature.name.c_str(), true};
    if (attributes.unknown) reportUnknown(node, fields, where);
    std::vector<Child>& children = scratchChildren();
    // Removes the nodes of the previous armature, which may belong to a document that no longer
    // exists.
    children.clear();
    size_t bones = 0;
    forEachElement(node, [&](const pugi::xml_node& child, const char* name) {
        children.push_back({child, name});
        // Adds 1 for a bone and 0 for anything else.
        bones += named(name, "bone");
    });
    armature.bones.reserve(bones);
    // An upper bound, since unknown elements are counted too: three bones, one movement and one
    // unknown element reserve room for three bones and two movements.
    armature.movements.reserve(children.size() - bones);
    // Bones first, so that movements may name any bone whatever the order of the elements.
    for (const Child& child : children) {
        if (!named(child.name, "bone")) continue;
        // readBone sees only the bones accepted so far, which is how parents come to stand before
        // their children.
        if (std::optional<BoneData> bone = readBone(child.node, armature, where))
            armature.bones.push_back(std::move(*bone));
    }
    for (const auto& [child, name] : children) {
        if (named(name, "bone")) continue;
        if (!named(name, "movement")) {
            error(child, where, "unknown element <" + std::string(name) + "> ignored");
            continue;
        }
        if (std::optional<MovementData> movement = readMovement(child, armature, where)) {
            if (armature.findMovement(movement->name) >= 0) {
                error(child, {&where, " movement ", movement->name.c_str(), true},
                      "a second movement of that name skipped");
                continue;
            }
            armature.movements.push_back(std::move(*movement));
        }
    }
    return armature;
}

std::optional<BoneData> ArmatureFileReader::readBone(const pugi::xml_node& node, const ArmatureData& armature,
                                                     const Where& where) {
    BoneData bone;
    // The table points into the local bone, so reading the attributes fills z and the pose
    // directly. Name is at position 0 and Parent at 2, as the constants below repeat.
    const FieldTable fields(
        withPose(std::array<Field, 3>{{Field(Key::Name), {Key::Z, &bone.z}, Field(Key::Parent)}}, bone.pose));
    constexpr size_t kName = 0, kParent = 2;
    const auto attributes = readFields(node, fields);
    if (!require(node, attributes.value(kName), "name", {&where, " <bone>"})) return std::nullopt;
    bone.name = attributes.value(kName);
    const Where at{&where, " bone ", bone.name.c_str(), true};
    if (attributes.unknown) reportUnknown(node, fields, at);
    if (armature.findBone(bone.name) >= 0) {
        error(node, at, "a second bone of that name skipped");
        return std::nullopt;
    }
    if (const char* parent = attributes.value(kParent)) {
        // The search covers only earlier accepted bones, so the index found is lower than this
        // bone's own. A bone naming itself or a later one is skipped, and so are the children of a
        // skipped bone.
        bone.parent = armature.findBone(parent);
        if (bone.parent < 0) {
            error(node, at, "parent " + quoted(parent) + " is not a bone declared before it; bone skipped");
            return std::nullopt;
        }
    }
    if (!checkPose(node, attributes, bone.pose, at)) return std::nullopt;
    forEachElement(node, [&](const pugi::xml_node& child, const char* name) {
        if (!named(name, "display")) {
            error(child, at, "unknown element <" + std::string(name) + "> ignored");
            return;
        }
        // The slot stays when its frame is unknown, so that the later displays keep their indices.
        bone.displays.emplace_back(readDisplay(child, bone.displays.size(), at));
    });
    // The first display is shown by default; a bone without displays starts at -1 and stays
    // hidden. Keys inherit this value when they give no display.
    bone.pose.display = bone.displays.empty() ? -1 : 0;
    return bone;
}

SpriteFrame* ArmatureFileReader::readDisplay(const pugi::xml_node& node, size_t index, const Where& where) {
    // Holds the index as text for error lines. It must live as long as the place that names it,
    // and it avoids a string for each display.
    char digits[16];
    *std::to_chars(digits, digits + sizeof digits - 1, index).ptr = '\0';
    const Where at{&where, " display ", digits};
    static constexpr FieldTable fields(std::array{Field(Key::Frame)});
    const auto attributes = readFields(node, fields);
    if (attributes.unknown) reportUnknown(node, fields, at);
    const char* frameName = attributes.value(0);
    if (!require(node, frameName, "frame", at)) return nullptr;
    SpriteFrame* frame = SpriteFrameCache::shared().getSpriteFrameByName(frameName);
    if (!frame) error(node, at, "unknown sprite frame " + quoted(frameName) + "; it draws nothing");
    return frame;
}

std::optional<MovementData> ArmatureFileReader::readMovement(const pugi::xml_node& node, const ArmatureData& armature,
                                                             const Where& where) {
    // All four fields are plain text, so a missing name is reported before any fault in the
    // numbers; the positions match the value() calls below.
    static constexpr FieldTable fields(
        std::array{Field(Key::Name), Field(Key::Duration), Field(Key::Loop), Field(Key::Blend)});
    const auto attributes = readFields(node, fields);
    const char* name = attributes.value(0);
    const char* duration = attributes.value(1);
    const char* loop = attributes.value(2);
    const char* blend = attributes.value(3);
    if (!require(node, name, "name", {&where, " <movement>"})) return std::nullopt;
    MovementData movement;
    movement.name = name;
    const Where at{&where, " movement ", movement.name.c_str(), true};
    if (attributes.unknown) reportUnknown(node, fields, at);
    if (!duration) {
        error(node, at, "missing attribute \"duration\"; movement skipped");
        return std::nullopt;
    }
    // The first value that fails ends the check, so a movement logs at most one of these errors
    // and is skipped.
    if (!readFloat(node, duration, "duration", movement.duration, at) ||
        !readBool(node, loop, "loop", movement.loop, at) || !readFloat(node, blend, "blend", movement.blend, at))
        return std::nullopt;
    // Sampling and looping work on a positive length, and keys and events must lie within
    // 0..duration, so this is settled before the tracks are read.
    if (movement.duration <= 0) {
        error(node, at, "duration must be above 0 seconds; movement skipped");
        return std::nullopt;
    }
    if (movement.blend < 0) {
        error(node, at, "blend must not be negative; movement skipped");
        return std::nullopt;
    }
    std::vector<BoneTrack>& tracks = scratchTracks();
    tracks.clear();
    forEachElement(node, [&](const pugi::xml_node& child, const char* childName) {
        if (!named(childName, "track")) {
            error(child, at, "unknown element <" + std::string(childName) + "> ignored");
            return;
        }
        // The track reader gets the movement to add events to it, and the earlier tracks to refuse
        // a second one for the same bone.
        if (std::optional<BoneTrack> track = readTrack(child, armature, movement, tracks, at))
            tracks.push_back(std::move(*track));
    });
    // The tracks are moved into a vector allocated once for their final number.
    movement.tracks.assign(std::make_move_iterator(tracks.begin()), std::make_move_iterator(tracks.end()));
    // Events arrive track by track, so their times can run backwards: 0.2 and 0.8 from one track
    // and 0.5 from the next become 0.2, 0.5, 0.8.
    sortByTime(movement.events);
    return movement;
}

std::optional<BoneTrack> ArmatureFileReader::readTrack(const pugi::xml_node& node, const ArmatureData& armature,
                                                       MovementData& movement, const std::vector<BoneTrack>& earlier,
                                                       const Where& where) {
    static constexpr FieldTable fields(std::array{Field(Key::Bone)});
    const auto attributes = readFields(node, fields);
    const char* boneName = attributes.value(0);
    if (!require(node, boneName, "bone", {&where, " <track>"})) return std::nullopt;
    const Where at{&where, " track ", boneName, true};
    if (attributes.unknown) reportUnknown(node, fields, at);
    BoneTrack track;
    track.bone = armature.findBone(boneName);
    if (track.bone < 0) {
        error(node, at, "no bone of that name; track skipped");
        return std::nullopt;
    }
    // With two tracks for one bone it would be unclear which one sets its pose, so the first wins.
    bool duplicate = std::any_of(earlier.begin(), earlier.end(),
                                 [&](const BoneTrack& t) { return t.bone == track.bone; });
    if (duplicate) {
        error(node, at, "a second track of that bone skipped");
        return std::nullopt;
    }
    const BoneData& bone = armature.bones[static_cast<size_t>(track.bone)];
    std::vector<BoneKeyframe>& keys = scratchKeys();
    keys.clear();
    // One key is read at a time, so one table of its fields serves them all.
    BoneKeyframe key;
    // The table holds addresses inside key, so key is overwritten in place for each element and
    // must not be replaced by another object.
    const FieldTable keyFields(withPose(
        std::array<Field, 3>{{{Key::Time, &key.time}, {Key::Display, &key.pose.display}, {Key::Tween, &key.tween}}},
        key.pose));
    forEachElement(node, [&](const pugi::xml_node& child, const char* name) {
        if (named(name, "key")) {
            // Starts each key from the bone's own pose, not from the previous key. With a bone at
            // x = 10 and a first key at x = 30, a second key without x is at 10.
            key = BoneKeyframe();
            key.pose = bone.pose;
            if (readKey(child, keyFields, bone, movement.duration, at, key)) keys.push_back(key);
        } else if (named(name, "event")) {
            readEvent(child, boneName, movement, at);
        } else {
            error(child, at, "unknown element <" + std::string(name) + "> ignored");
        }
    });
    // Copied, not moved, so that the track gets storage of its own and the scratch list keeps its
    // capacity for the next one.
    track.keys.assign(keys.begin(), keys.end());
    sortByTime(track.keys);
    return track;
}

void ArmatureFileReader::readEvent(const pugi::xml_node& node, const char* bone, MovementData& movement,
                                   const Where& where) {
    static constexpr FieldTable fields(std::array{Field(Key::Time), Field(Key::Name)});
    const auto attributes = readFields(node, fields);
    const char* time = attributes.value(0);
    const char* name = attributes.value(1);
    if (!require(node, name, "name", {&where, " <event>"})) return;
    FrameEvent event;
    event.bone = bone;
    event.name = name;
    const Where at{&where, " event ", event.name.c_str(), true};
    if (attributes.unknown) reportUnknown(node, fields, at);
    if (!time) {
        error(node, at, "missing attribute \"time\"; event skipped");
        return;
    }
    if (!readFloat(node, time, "time", event.time, at)) return;
    // Both ends are allowed: in a movement of 2 seconds, events at 0 and at 2 are kept.
    if (event.time < 0 || event.time > movement.duration) {
        error(node, at, "time is outside the movement's 0.." + seconds(movement.duration) + " seconds; event skipped");
        return;
    }
    movement.events.push_back(std::move(event));
}

bool ArmatureFileReader::readKey(const pugi::xml_node& node, const FieldTable<9>& fields, const BoneData& bone,
                                 float duration, const Where& where, BoneKeyframe& key) {
    constexpr size_t kTime = 0;
    // Writes the values into key through the table's pointers, so after a false return key may be
    // half filled and must not be used.
    const auto attributes = readFields(node, fields);
    const char* time = attributes.value(kTime);
    const Where at{&where, " <key time=", time ? time : "", true, ">"};
    if (attributes.unknown) reportUnknown(node, fields, at);
    if (!time) {
        error(node, at, "missing attribute \"time\"; key skipped");
        return false;
    }
    // Runs before the checks below, which would otherwise look at defaults in place of a time or
    // display that could not be read.
    if (!checkPose(node, attributes, key.pose, at)) return false;
    if (key.time < 0 || key.time > duration) {
        error(node, at, "time is outside the movement's 0.." + seconds(duration) + " seconds; key skipped");
        return false;
    }
    // With two displays -1, 0 and 1 pass, -1 hiding the bone. The size is cast to int because -1
    // compared with an unsigned size would become a huge number and fail.
    if (key.pose.display < -1 || key.pose.display >= static_cast<int>(bone.displays.size())) {
        error(node, at,
              "display " + std::to_string(key.pose.display) + " is not -1 or one of the bone's " +
                  std::to_string(bone.displays.size()) + " displays; key skipped");
        return false;
    }
    return true;
}

} // namespace qh
