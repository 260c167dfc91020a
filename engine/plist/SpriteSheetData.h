// Frames of a packed sprite sheet, read from the sheet's property list (see
// PlistReader). The sprite-frame cache builds its frames from this. Depends on
// engine/base (Value, Rect, Log).
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Value.h"
#include "engine/base/Vec2.h"

namespace qh {

/// One frame of a sheet.
struct SpriteSheetFrame {
    /// Where the frame's pixels lie in the texture, in pixels, origin at the top-left, y down.
    /// The size is the frame upright: a rotated frame covers height × width texture pixels.
    Rect rect;
    /// Offset of the trimmed frame's centre from the untrimmed sprite's centre, in pixels (y up).
    Vec2 offset;
    /// True when the packer stored the frame turned 90° clockwise.
    bool rotated = false;
    /// Size of the untrimmed sprite in pixels.
    Size sourceSize;
};

/// A sheet's frames and the texture they come from. Reads sheet formats 0 to 3.
struct SpriteSheetData {
    /// Reads a parsed sheet plist; name is the file used in error lines. Gives nothing, with an
    /// error line, when there is no "frames" dict or the format is unknown; a frame with bad data
    /// is skipped with an error line naming it.
    static std::optional<SpriteSheetData> fromPlist(const Value& root, const std::string& name);

    /// Format version from the metadata; 0 when the sheet has none.
    int format = 0;
    /// Texture file the metadata names, relative to the sheet; empty when it names none.
    std::string textureFileName;
    /// Frames by name.
    std::map<std::string, SpriteSheetFrame> frames;
};

} // namespace qh
