#include "engine/skeleton/ArmatureFileReader.h"

#include "engine/assets/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/base/ThrowGuard.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <type_traits>

namespace qh {

namespace {

constexpr const char* kDefaultSheet = "skeleton.plist";

// XML's white space.
bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view trimmed(const char* text) {
    std::string_view s(text);
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

template <typename T> bool parseNumber(const char* text, T& out) {
    std::string_view s = trimmed(text);
    if (s.empty()) return false;
    T value{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return false;
    }
    out = value;
    return true;
}

bool parseFlag(const char* text, bool& out) {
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
    if (!std::is_sorted(items.begin(), items.end(), earlier)) std::stable_sort(items.begin(), items.end(), earlier);
}

// Whether two element or attribute names are the same: short names, compared in place.
bool named(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}

} // namespace

namespace {

// Every known name fits in eight bytes: packed into a word, a name is matched by one comparison.
constexpr uint64_t packed(std::string_view s) {
    uint64_t word = 0;
    for (size_t i = 0; i < s.size(); ++i) word |= uint64_t(static_cast<unsigned char>(s[i])) << (8 * i);
    return word;
}

} // namespace

ArmatureFileReader::Key ArmatureFileReader::keyOf(const char* name) {
    uint64_t word = 0;
    size_t length = 0;
    for (; length < 8 && name[length]; ++length)
        word |= uint64_t(static_cast<unsigned char>(name[length])) << (8 * length);
    if (name[length]) return Key::Unknown;
    switch (word) {
    case packed("x"): return Key::X;
    case packed("y"): return Key::Y;
    case packed("z"): return Key::Z;
    case packed("scaleX"): return Key::ScaleX;
    case packed("scaleY"): return Key::ScaleY;
    case packed("rotation"): return Key::Rotation;
    case packed("opacity"): return Key::Opacity;
    case packed("time"): return Key::Time;
    case packed("display"): return Key::Display;
    case packed("tween"): return Key::Tween;
    case packed("name"): return Key::Name;
    case packed("parent"): return Key::Parent;
    case packed("frame"): return Key::Frame;
    case packed("bone"): return Key::Bone;
    case packed("duration"): return Key::Duration;
    case packed("loop"): return Key::Loop;
    case packed("blend"): return Key::Blend;
    case packed("sheet"): return Key::Sheet;
    default: return Key::Unknown;
    }
}

bool ArmatureFileReader::Field::parse(const char* text) const {
    switch (kind) {
    case Kind::Number: return parseNumber(text, *number);
    case Kind::Whole: return parseNumber(text, *whole);
    case Kind::Flag: return parseFlag(text, *flag);
    }
    return false;
}

template <size_t N>
std::array<ArmatureFileReader::Field, 6 + N> ArmatureFileReader::withPose(BonePose& pose,
                                                                          const std::array<Field, N>& own) {
    std::array<Field, 6 + N> fields{{
        {Key::X, &pose.position.x},
        {Key::Y, &pose.position.y},
        {Key::ScaleX, &pose.scaleX},
        {Key::ScaleY, &pose.scaleY},
        {Key::Rotation, &pose.rotation},
        {Key::Opacity, &pose.opacity},
    }};
    std::copy(own.begin(), own.end(), fields.begin() + 6);
    return fields;
}

namespace {

std::string seconds(float s) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", s);
    return text;
}

} // namespace

ArmatureFileReader::ArmatureFileReader(std::string fileName) : file_(std::move(fileName)) {}

std::string ArmatureFileReader::Where::text() const {
    std::string out = outer ? outer->text() : std::string();
    out += label;
    if (quoted) out += '"';
    out += name;
    if (quoted) out += '"';
    out += tail;
    return out;
}

int ArmatureFileReader::lineOf(size_t offset) {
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

void ArmatureFileReader::checkAttributes(const pugi::xml_node& node, std::initializer_list<Key> known,
                                         const Where& where) {
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        if (std::find(known.begin(), known.end(), keyOf(a.name())) == known.end())
            error(node, where, std::string("unknown attribute ") + quoted(a.name()) + " ignored");
    }
}

ArmatureFileReader::FieldsRead ArmatureFileReader::readFields(const pugi::xml_node& node, std::span<const Field> fields,
                                                              std::initializer_list<Key> names, const Where& where) {
    FieldsRead read;
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        const char* name = a.name();
        const Key key = keyOf(name);
        auto field = std::find_if(fields.begin(), fields.end(), [key](const Field& f) { return f.key == key; });
        if (key == Key::Unknown || field == fields.end()) {
            if (key == Key::Unknown || std::find(names.begin(), names.end(), key) == names.end())
                error(node, where, std::string("unknown attribute ") + quoted(name) + " ignored");
            continue;
        }
        read.present |= 1u << (field - fields.begin());
        if (!field->parse(a.value()) && !read.bad) {
            read.bad = &*field;
            read.badName = name;
            read.badValue = a.value();
        }
    }
    return read;
}

bool ArmatureFileReader::reportBad(const pugi::xml_node& node, const FieldsRead& read, const Where& where) {
    if (!read.bad) return true;
    using Kind = Field::Kind;
    const Kind kind = read.bad->kind;
    const char* expected = kind == Kind::Number ? "a number" : kind == Kind::Whole ? "a whole number" : "0 or 1";
    error(node, where, std::string("attribute ") + read.badName + "=" + quoted(read.badValue) + " is not " + expected);
    return false;
}

bool ArmatureFileReader::checkOpacity(const pugi::xml_node& node, const BonePose& pose, const Where& where) {
    if (pose.opacity >= 0 && pose.opacity <= 255) return true;
    error(node, where, "opacity " + std::string(node.attribute("opacity").value()) + " is outside 0..255");
    return false;
}

bool ArmatureFileReader::readName(const pugi::xml_node& node, const char* attribute, std::string& out,
                                  const Where& where) {
    out = node.attribute(attribute).value();
    if (!out.empty()) return true;
    error(node, where, std::string("missing attribute ") + quoted(attribute));
    return false;
}

bool ArmatureFileReader::readFloat(const pugi::xml_node& node, const char* attribute, float& out, const Where& where) {
    pugi::xml_attribute a = node.attribute(attribute);
    if (!a || parseNumber(a.value(), out)) return true;
    error(node, where, std::string("attribute ") + attribute + "=" + quoted(a.value()) + " is not a number");
    return false;
}

bool ArmatureFileReader::readBool(const pugi::xml_node& node, const char* attribute, bool& out, const Where& where) {
    pugi::xml_attribute a = node.attribute(attribute);
    if (!a || parseFlag(a.value(), out)) return true;
    error(node, where, std::string("attribute ") + attribute + "=" + quoted(a.value()) + " is not 0 or 1");
    return false;
}

std::optional<std::vector<ArmatureData>> ArmatureFileReader::read(const std::string& text,
                                                                  const SheetLoader& loadSheet) {
    errors_.clear();
    std::optional<std::vector<ArmatureData>> armatures;
    if (auto thrown = ThrowGuard::run([&] { armatures = readDocument(text, loadSheet); })) {
        report("skeleton " + file_ + ": not read: " + *thrown);
        return std::nullopt;
    }
    return armatures;
}

std::optional<std::vector<ArmatureData>> ArmatureFileReader::readDocument(const std::string& text,
                                                                          const SheetLoader& loadSheet) {
    text_ = text;
    lineStarts_.clear();

    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        errorAtOffset(static_cast<size_t>(std::max<ptrdiff_t>(parsed.offset, 0)),
                      std::string("malformed XML: ") + parsed.description());
        return std::nullopt;
    }
    pugi::xml_node root = doc.document_element();
    if (!named(root.name(), "skeleton")) {
        if (root) error(root, {nullptr, "", root.name(), true}, "the root element is not <skeleton>");
        else errorAtOffset(0, "no root element");
        return std::nullopt;
    }
    const Where skeleton{nullptr, "<skeleton>"};
    checkAttributes(root, {Key::Sheet}, skeleton);
    std::string sheet = root.attribute("sheet").value();
    if (sheet.empty()) sheet = kDefaultSheet;
    if (!loadSheet(sheet)) {
        error(root, skeleton, "sprite sheet " + quoted(sheet) + " did not load");
        return std::nullopt;
    }

    std::vector<ArmatureData> armatures;
    for (const pugi::xml_node& child : root.children()) {
        if (child.type() != pugi::node_element) continue;
        if (!named(child.name(), "armature")) {
            error(child, skeleton, "unknown element <" + std::string(child.name()) + "> ignored");
            continue;
        }
        std::optional<ArmatureData> armature = readArmature(child);
        if (!armature) continue;
        bool duplicate = std::any_of(armatures.begin(), armatures.end(),
                                     [&](const ArmatureData& a) { return a.name == armature->name; });
        if (duplicate) {
            error(child, {nullptr, "armature ", armature->name, true}, "a second armature of that name skipped");
            continue;
        }
        armatures.push_back(std::move(*armature));
    }
    return armatures;
}

std::optional<ArmatureData> ArmatureFileReader::readArmature(const pugi::xml_node& node) {
    ArmatureData armature;
    armature.file = file_;
    if (!readName(node, "name", armature.name, {nullptr, "<armature>"})) return std::nullopt;
    const Where where{nullptr, "armature ", armature.name, true};
    checkAttributes(node, {Key::Name}, where);
    // Bones first, so that movements may name any bone whatever the order of the elements.
    for (const pugi::xml_node& child : node.children("bone")) {
        if (std::optional<BoneData> bone = readBone(child, armature, where)) armature.bones.push_back(std::move(*bone));
    }
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        if (named(child.name(), "bone")) continue;
        if (!named(child.name(), "movement")) {
            error(child, where, "unknown element <" + std::string(child.name()) + "> ignored");
            continue;
        }
        if (std::optional<MovementData> movement = readMovement(child, armature, where)) {
            if (armature.findMovement(movement->name) >= 0) {
                error(child, {&where, " movement ", movement->name, true}, "a second movement of that name skipped");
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
    if (!readName(node, "name", bone.name, {&where, " <bone>"})) return std::nullopt;
    const Where at{&where, " bone ", bone.name, true};
    const auto fields = withPose(bone.pose, std::array<Field, 1>{{{Key::Z, &bone.z}}});
    const FieldsRead read = readFields(node, fields, {Key::Name, Key::Parent}, at);
    if (armature.findBone(bone.name) >= 0) {
        error(node, at, "a second bone of that name skipped");
        return std::nullopt;
    }
    if (pugi::xml_attribute parent = node.attribute("parent")) {
        bone.parent = armature.findBone(parent.value());
        if (bone.parent < 0) {
            error(node, at, "parent " + quoted(parent.value()) + " is not a bone declared before it; bone skipped");
            return std::nullopt;
        }
    }
    if (!reportBad(node, read, at) || !checkOpacity(node, bone.pose, at)) return std::nullopt;
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        if (!named(child.name(), "display")) {
            error(child, at, "unknown element <" + std::string(child.name()) + "> ignored");
            continue;
        }
        char index[16];
        auto written = std::to_chars(index, index + sizeof index, bone.displays.size());
        const Where displayAt{&at, " display ", std::string_view(index, static_cast<size_t>(written.ptr - index))};
        checkAttributes(child, {Key::Frame}, displayAt);
        std::string frameName;
        SpriteFrame* frame = nullptr;
        if (readName(child, "frame", frameName, displayAt)) {
            frame = SpriteFrameCache::shared().getSpriteFrameByName(frameName);
            if (!frame) error(child, displayAt, "unknown sprite frame " + quoted(frameName) + "; it draws nothing");
        }
        // The slot stays, so that the later displays keep their indices.
        bone.displays.emplace_back(frame);
    }
    bone.pose.display = bone.displays.empty() ? -1 : 0;
    return bone;
}

std::optional<MovementData> ArmatureFileReader::readMovement(const pugi::xml_node& node, const ArmatureData& armature,
                                                             const Where& where) {
    MovementData movement;
    if (!readName(node, "name", movement.name, {&where, " <movement>"})) return std::nullopt;
    const Where at{&where, " movement ", movement.name, true};
    checkAttributes(node, {Key::Name, Key::Duration, Key::Loop, Key::Blend}, at);
    if (!node.attribute("duration")) {
        error(node, at, "missing attribute \"duration\"; movement skipped");
        return std::nullopt;
    }
    if (!readFloat(node, "duration", movement.duration, at) || !readBool(node, "loop", movement.loop, at) ||
        !readFloat(node, "blend", movement.blend, at))
        return std::nullopt;
    if (movement.duration <= 0) {
        error(node, at, "duration must be above 0 seconds; movement skipped");
        return std::nullopt;
    }
    if (movement.blend < 0) {
        error(node, at, "blend must not be negative; movement skipped");
        return std::nullopt;
    }
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        if (!named(child.name(), "track")) {
            error(child, at, "unknown element <" + std::string(child.name()) + "> ignored");
            continue;
        }
        if (std::optional<BoneTrack> track = readTrack(child, armature, movement, at))
            movement.tracks.push_back(std::move(*track));
    }
    sortByTime(movement.events);
    return movement;
}

std::optional<BoneTrack> ArmatureFileReader::readTrack(const pugi::xml_node& node, const ArmatureData& armature,
                                                       MovementData& movement, const Where& where) {
    std::string boneName;
    if (!readName(node, "bone", boneName, {&where, " <track>"})) return std::nullopt;
    const Where at{&where, " track ", boneName, true};
    checkAttributes(node, {Key::Bone}, at);
    BoneTrack track;
    track.bone = armature.findBone(boneName);
    if (track.bone < 0) {
        error(node, at, "no bone of that name; track skipped");
        return std::nullopt;
    }
    bool duplicate = std::any_of(movement.tracks.begin(), movement.tracks.end(),
                                 [&](const BoneTrack& t) { return t.bone == track.bone; });
    if (duplicate) {
        error(node, at, "a second track of that bone skipped");
        return std::nullopt;
    }
    const BoneData& bone = armature.bones[static_cast<size_t>(track.bone)];
    track.keys.reserve(static_cast<size_t>(std::distance(node.begin(), node.end())));
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        if (named(child.name(), "key")) {
            if (std::optional<BoneKeyframe> key = readKey(child, bone, movement.duration, at))
                track.keys.push_back(*key);
        } else if (named(child.name(), "event")) {
            FrameEvent event;
            event.bone = boneName;
            if (!readName(child, "name", event.name, {&at, " <event>"})) continue;
            const Where eventAt{&at, " event ", event.name, true};
            checkAttributes(child, {Key::Time, Key::Name}, eventAt);
            if (!child.attribute("time")) {
                error(child, eventAt, "missing attribute \"time\"; event skipped");
                continue;
            }
            if (!readFloat(child, "time", event.time, eventAt)) continue;
            if (event.time < 0 || event.time > movement.duration) {
                error(child, eventAt,
                      "time is outside the movement's 0.." + seconds(movement.duration) + " seconds; event skipped");
                continue;
            }
            movement.events.push_back(std::move(event));
        } else {
            error(child, at, "unknown element <" + std::string(child.name()) + "> ignored");
        }
    }
    sortByTime(track.keys);
    return track;
}

std::optional<BoneKeyframe> ArmatureFileReader::readKey(const pugi::xml_node& node, const BoneData& bone,
                                                        float duration, const Where& where) {
    // "time" leads a key's attributes as a rule.
    const pugi::xml_attribute first = node.first_attribute();
    const char* time = named(first.name(), "time") ? first.value() : node.attribute("time").value();
    const Where at{&where, " <key time=", time, true, ">"};
    BoneKeyframe key;
    key.pose = bone.pose;
    const auto fields = withPose(
        key.pose,
        std::array<Field, 3>{{{Key::Time, &key.time}, {Key::Display, &key.pose.display}, {Key::Tween, &key.tween}}});
    constexpr uint32_t kTime = 1u << 6;
    const FieldsRead read = readFields(node, fields, {}, at);
    if (!(read.present & kTime)) {
        error(node, at, "missing attribute \"time\"; key skipped");
        return std::nullopt;
    }
    if (!reportBad(node, read, at) || !checkOpacity(node, key.pose, at)) return std::nullopt;
    if (key.time < 0 || key.time > duration) {
        error(node, at, "time is outside the movement's 0.." + seconds(duration) + " seconds; key skipped");
        return std::nullopt;
    }
    if (key.pose.display < -1 || key.pose.display >= static_cast<int>(bone.displays.size())) {
        error(node, at,
              "display " + std::to_string(key.pose.display) + " is not -1 or one of the bone's " +
                  std::to_string(bone.displays.size()) + " displays; key skipped");
        return std::nullopt;
    }
    return key;
}

} // namespace qh
