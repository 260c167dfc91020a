// Reads a skeleton XML file (SKELETON_FORMAT.md) into armature data. Each fault
// becomes one error line naming the file, the line and the element; a bad element
// is skipped and the rest loads, a file that is unusable as a whole gives nothing.
#pragma once

#include "engine/skeleton/ArmatureData.h"

#include <functional>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_node;
}

namespace qh {

class ArmatureFileReader {
public:
    /// Loads the sprite sheet a file names (as written in the file); false when it cannot.
    using SheetLoader = std::function<bool(const std::string& sheet)>;

    /// fileName is used in the error lines.
    explicit ArmatureFileReader(std::string fileName);
    ~ArmatureFileReader();

    /// Reads the text; the sheet is loaded through loadSheet before frames are looked up in the
    /// sprite-frame cache. Nothing when the text is not a skeleton file or its sheet does not load.
    std::optional<std::vector<ArmatureData>> read(const std::string& text, const SheetLoader& loadSheet);
    /// Every fault found by the last read, as logged.
    const std::vector<std::string>& errors() const { return errors_; }

private:
    /// Where an element sits, for error lines: a chain of pieces put into words only when an
    /// error is logged, so that a clean read builds no text for it.
    struct Where {
        const Where* outer = nullptr;
        std::string_view label;
        /// Follows the label, in quotes when `quoted`.
        const char* name = "";
        bool quoted = false;
        std::string_view tail = {};
        std::string text() const;
    };

    /// Every attribute name the format knows, matched once per attribute read.
    enum class Key : uint8_t {
        Unknown,
        X,
        Y,
        ScaleX,
        ScaleY,
        Rotation,
        Opacity,
        Z,
        Time,
        Display,
        Tween,
        Name,
        Parent,
        Frame,
        Bone,
        Duration,
        Loop,
        Blend,
        Sheet,
    };
    static constexpr size_t kKeys = static_cast<size_t>(Key::Sheet) + 1;
    static Key keyOf(const char* name);

    /// An attribute an element knows. A number or a flag is converted as it is met, every time it
    /// occurs (the last good value stays); a text is kept as its first occurrence.
    struct Field {
        enum class Kind : uint8_t { Text, Number, Whole, Flag };
        constexpr Field() : key(Key::Unknown), kind(Kind::Text), number(nullptr) {}
        constexpr explicit Field(Key k) : key(k), kind(Kind::Text), number(nullptr) {}
        constexpr Field(Key k, float* out) : key(k), kind(Kind::Number), number(out) {}
        constexpr Field(Key k, int* out) : key(k), kind(Kind::Whole), whole(out) {}
        constexpr Field(Key k, bool* out) : key(k), kind(Kind::Flag), flag(out) {}
        Key key;
        Kind kind;
        union {
            float* number;
            int* whole;
            bool* flag;
        };
        bool parse(const char* text) const;
    };
    /// The fields an element knows, and where each key's field is among them, so that an attribute
    /// finds its field by one look-up.
    template <size_t N> struct FieldTable {
        constexpr explicit FieldTable(const std::array<Field, N>& known) : fields(known) {
            slot.fill(N);
            for (size_t i = 0; i < N; ++i) slot[static_cast<size_t>(fields[i].key)] = static_cast<uint8_t>(i);
        }
        std::array<Field, N> fields;
        /// The index of each key's field; N when the element knows no such attribute.
        std::array<uint8_t, kKeys> slot{};
        bool knows(Key key) const { return slot[static_cast<size_t>(key)] != N; }
    };
    /// What one pass over an element's attributes found.
    template <size_t N> struct FieldsRead {
        /// The first value of field i; null when its attribute is absent.
        const char* value(size_t i) const { return present & (1u << i) ? text[i] : nullptr; }
        /// Bit i is set when fields[i] was there; only then is text[i] set (the pass clears nothing more).
        uint32_t present = 0;
        std::array<const char*, N> text;
        /// The first field in the element whose value did not parse, its name and value; null when none.
        const Field* bad = nullptr;
        const char* badName = nullptr;
        const char* badValue = nullptr;
        /// An attribute no field knows was met.
        bool unknown = false;
    };

    std::optional<std::vector<ArmatureData>> readDocument(const std::string& text, const SheetLoader& loadSheet);
    std::optional<ArmatureData> readArmature(const pugi::xml_node& node);
    std::optional<BoneData> readBone(const pugi::xml_node& node, const ArmatureData& armature, const Where& where);
    std::optional<MovementData> readMovement(const pugi::xml_node& node, const ArmatureData& armature,
                                             const Where& where);
    /// A track of the movement; earlier holds the tracks read before it.
    std::optional<BoneTrack> readTrack(const pugi::xml_node& node, const ArmatureData& armature, MovementData& movement,
                                       const std::vector<BoneTrack>& earlier, const Where& where);
    /// Reads into key, whose fields the table points at, starting from the bone's pose; false (logged)
    /// when the key is to be skipped.
    bool readKey(const pugi::xml_node& node, const FieldTable<9>& table, const BoneData& bone, float duration,
                 const Where& where, BoneKeyframe& key);
    void readEvent(const pugi::xml_node& node, const char* bone, MovementData& movement, const Where& where);
    /// The frame a display names; null (logged) when it names none the cache holds.
    SpriteFrame* readDisplay(const pugi::xml_node& node, size_t index, const Where& where);

    /// One pass over the node's attributes, in document order, into the fields they name.
    template <size_t N> static FieldsRead<N> readFields(const pugi::xml_node& node, const FieldTable<N>& table);
    /// An element's own fields, followed by the pose's.
    template <size_t N> static std::array<Field, N + 6> withPose(const std::array<Field, N>& own, BonePose& pose);
    /// Logs each attribute that none of the fields names (they are ignored).
    template <size_t N> void reportUnknown(const pugi::xml_node& node, const FieldTable<N>& table, const Where& where);
    /// False (logged) when the pass found a malformed value or the pose's opacity is outside 0..255.
    template <size_t N>
    bool checkPose(const pugi::xml_node& node, const FieldsRead<N>& read, const BonePose& pose, const Where& where);
    void reportBadPose(const pugi::xml_node& node, const Field* bad, const char* name, const char* value,
                       const Where& where);
    /// A required, non-empty text; false (logged) when absent.
    bool require(const pugi::xml_node& node, const char* text, const char* attribute, const Where& where);
    /// Optional values given as text (null when absent): out keeps its value then; false (logged) when malformed.
    bool readFloat(const pugi::xml_node& node, const char* text, const char* attribute, float& out, const Where& where);
    bool readBool(const pugi::xml_node& node, const char* text, const char* attribute, bool& out, const Where& where);

    void error(const pugi::xml_node& node, const Where& where, const std::string& what);
    void errorAtOffset(size_t offset, const std::string& what);
    /// Logs a whole error line and keeps it for errors().
    void report(std::string line);
    int lineOf(size_t offset);

    std::string file_;
    /// The text being read; its line starts are found on the first error.
    std::string_view text_;
    std::vector<size_t> lineStarts_;
    std::vector<std::string> errors_;
    /// An element child and its name.
    struct Child;
    /// The element children of the armature being read, in file order.
    static std::vector<Child>& scratchChildren();
    /// The tracks of the movement being read, moved into it once all are read.
    static std::vector<BoneTrack>& scratchTracks();
    /// The keys of the track being read, before they are sorted into it.
    static std::vector<BoneKeyframe>& scratchKeys();
};

} // namespace qh
