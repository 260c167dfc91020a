// Reads a skeleton XML file (SKELETON_FORMAT.md) into armature data. Each fault
// becomes one error line naming the file, the line and the element; a bad element
// is skipped and the rest loads, a file that is unusable as a whole gives nothing.
#pragma once

#include "engine/skeleton/ArmatureData.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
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

    /// Reads the text; the sheet is loaded through loadSheet before frames are looked up in the
    /// sprite-frame cache. Nothing when the text is not a skeleton file or its sheet does not load.
    std::optional<std::vector<ArmatureData>> read(const std::string& text, const SheetLoader& loadSheet);
    /// Every fault found by the last read, as logged.
    const std::vector<std::string>& errors() const { return errors_; }

private:
    std::optional<std::vector<ArmatureData>> readDocument(const std::string& text, const SheetLoader& loadSheet);
    std::optional<ArmatureData> readArmature(const pugi::xml_node& node);
    std::optional<BoneData> readBone(const pugi::xml_node& node, const ArmatureData& armature,
                                     const std::string& where);
    std::optional<MovementData> readMovement(const pugi::xml_node& node, const ArmatureData& armature,
                                             const std::string& where);
    std::optional<BoneTrack> readTrack(const pugi::xml_node& node, const ArmatureData& armature,
                                       MovementData& movement, const std::string& where);
    std::optional<BoneKeyframe> readKey(const pugi::xml_node& node, const BoneData& bone, float duration,
                                        const std::string& where);

    /// Logs unknown attributes (they are ignored).
    void checkAttributes(const pugi::xml_node& node, std::initializer_list<const char*> known,
                         const std::string& where);
    /// A required, non-empty attribute; false (logged) when absent.
    bool readName(const pugi::xml_node& node, const char* attribute, std::string& out, const std::string& where);
    /// Optional numbers: out keeps its value when the attribute is absent; false (logged) when malformed.
    bool readFloat(const pugi::xml_node& node, const char* attribute, float& out, const std::string& where);
    bool readInt(const pugi::xml_node& node, const char* attribute, int& out, const std::string& where);
    bool readBool(const pugi::xml_node& node, const char* attribute, bool& out, const std::string& where);
    bool readPose(const pugi::xml_node& node, BonePose& pose, const std::string& where);

    void error(const pugi::xml_node& node, const std::string& where, const std::string& what);
    void errorAtOffset(size_t offset, const std::string& what);
    /// Logs a whole error line and keeps it for errors().
    void report(std::string line);
    int lineOf(size_t offset) const;

    std::string file_;
    std::vector<size_t> lineStarts_;
    std::vector<std::string> errors_;
};

} // namespace qh
