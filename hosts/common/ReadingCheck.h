// Whether a screen reads right, checked from the scene graph and the drawn
// frame as a player sees it: every visible text (TrueType and digit labels,
// worded pictures) lies wholly on the screen, covers no other text, stands out
// from what is drawn behind it, and is in the player's language (the language
// folder searched first). A layout may allow a finding it means, with
// its reason, under its root's "reading" key. Depends on engine/scene,
// engine/render and jsoncpp.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Rect.h"

namespace qh {

class Node;
class SdlRenderer;

struct ReadingFinding {
    enum class Kind { OffScreen, Overlap, Contrast, Language };
    Kind kind = Kind::Overlap;
    /// The nodes as "class name#tag 'text' [x y w h]"; second is empty but for an overlap.
    std::string first, second;
    /// Points off the screen, points² shared, the contrast ratio, or 0 for a text in another language.
    float value = 0;
    /// Empty unless a layout allows the finding; then its reason.
    std::string allowedBecause;

    bool allowed() const { return !allowedBecause.empty(); }
    std::string describe() const;
    static const char* kindName(Kind kind);
};

/// A finding a layout means: the nodes are named by their name, picture, strip or text.
struct ReadingAllowance {
    ReadingFinding::Kind kind = ReadingFinding::Kind::Overlap;
    std::string first, second;
    std::string reason;
};

class ReadingCheck {
public:
    static constexpr float kMinContrast = 3.0f;
    /// Shared boxes thinner than this (in design points) are antialiasing, not an overlap.
    static constexpr float kOverlapSliver = 2.0f;

    /// The allowances under "reading" of a layout found through the search paths; a bad entry is logged.
    static std::vector<ReadingAllowance> allowancesOf(const std::string& layoutFile);
    /// Parses the allowances of a layout's text; false with a log line naming the source on a bad entry.
    static bool parseAllowances(const std::string& text, const std::string& source, std::vector<ReadingAllowance>& out);

    /// The texts a player sees in drawing order: visible labels with text and worded sprites, leaving
    /// out those under a later full-screen dimming.
    static std::vector<Node*> visibleTexts(Node* root);
    /// Draws the running scene through the renderer (once, and once more for each text hidden) and
    /// checks its texts; a text of which nothing reaches the frame is passed over. Allowed findings
    /// are kept, marked with their reason.
    static std::vector<ReadingFinding> check(Node* root, SdlRenderer& renderer,
                                             const std::vector<ReadingAllowance>& allowances = {});
};

} // namespace qh
