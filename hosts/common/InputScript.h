// A plain-text script of frame-stamped input events, replayed by the headless
// host and written by the desktop host's --record. Format: docs/input-script.md.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"

namespace qh {

struct ScriptEvent {
    enum class Kind { Tap, Down, Move, Up, Back, Background, Foreground, Text };
    int frame = 0;
    Kind kind = Kind::Tap;
    Vec2 point;
    int touchId = 0;
    std::string text;
};

class InputScript {
public:
    /// Parses script text; bad lines are logged with their line number and skipped.
    static InputScript parse(const std::string& text, const std::string& name);
    /// Reads a script file; nothing (with a log line) when it cannot be read.
    static std::optional<InputScript> load(const std::string& path);

    void add(ScriptEvent event);
    /// Events in frame order (stable for one frame).
    const std::vector<ScriptEvent>& events() const { return events_; }
    std::string toText() const;
    bool save(const std::string& path) const;

private:
    std::vector<ScriptEvent> events_;
};

} // namespace qh
