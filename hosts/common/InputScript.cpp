/*
 * Turns frame-stamped input events into text lines and back. Both directions are driven by one
 * table that gives an event kind its word and the shape of its arguments. Parsing goes line by
 * line: a bad line is logged and skipped, a good one becomes an event that add() files by frame,
 * so the list is sorted at all times. Writing walks that list, and escape() packs a text into one
 * blank-free word that unescape() opens again on reading.
 */
#include "hosts/common/InputScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"

namespace qh {

namespace {

// What follows an event's name on its line.
enum class Arguments { None, Point, PointAndId, Word };

struct KindName {
    ScriptEvent::Kind kind;
    const char* name;
    Arguments arguments;
};
// A new event kind needs a row here: findKind() refuses a word without one, and kindName() falls
// back to the first row, so the kind would be written as "tap".
constexpr KindName kKinds[] = {
    {ScriptEvent::Kind::Tap, "tap", Arguments::Point},
    {ScriptEvent::Kind::Down, "down", Arguments::PointAndId},
    {ScriptEvent::Kind::Move, "move", Arguments::PointAndId},
    {ScriptEvent::Kind::Up, "up", Arguments::PointAndId},
    {ScriptEvent::Kind::Back, "back", Arguments::None},
    {ScriptEvent::Kind::Background, "background", Arguments::None},
    {ScriptEvent::Kind::Foreground, "foreground", Arguments::None},
    {ScriptEvent::Kind::Text, "text", Arguments::Word},
};

const KindName* findKind(const std::string& word) {
    for (const KindName& k : kKinds) {
        if (word == k.name) return &k;
    }
    return nullptr;
}

const KindName& kindName(ScriptEvent::Kind kind) {
    for (const KindName& k : kKinds) {
        if (k.kind == kind) return k;
    }
    return kKinds[0];
}

std::string unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it stands.
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        char c = s[++i];
        // Any other escaped character stands for itself, which is how a doubled backslash becomes
        // a single one: a\sb gives "a b", and a\\n gives a, a backslash and n, not a line break.
        out += c == 'n' ? '\n' : c == 'b' ? '\b' : c == 's' ? ' ' : c;
    }
    return out;
}

std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\n') out += "\\n";
        else if (c == '\b') out += "\\b";
        else if (c == '\\') out += "\\\\";
        else if (c == ' ') out += "\\s";
        else out += c;
    }
    return out;
}

constexpr int kMaxFrame = 100000000;
constexpr float kMaxCoordinate = 100000.0f;

// True when nothing but blanks is left of the line.
bool atEnd(std::istringstream& words) {
    words >> std::ws;
    return words.eof();
}

bool readPoint(std::istringstream& words, Vec2& point) {
    float x = 0, y = 0;
    if (!(words >> x >> y) || !std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > kMaxCoordinate ||
        std::fabs(y) > kMaxCoordinate)
        return false;
    point = {x, y};
    return true;
}

// The event of one script line, or nothing with the reason in `error`.
std::optional<ScriptEvent> parseLine(const std::string& line, std::string& error) {
    std::istringstream words(line);
    long long frame = -1;
    std::string word;
    // The frame is read as a long long so that a number too big for an int meets the range test
    // before the cast below.
    if (!(words >> frame) || frame < 0 || frame > kMaxFrame || !(words >> word)) {
        error = "expected \"<frame> <event> ...\"";
        return std::nullopt;
    }
    const KindName* kind = findKind(word);
    if (!kind) {
        error = "unknown event \"" + word + "\"";
        return std::nullopt;
    }
    ScriptEvent e;
    e.frame = static_cast<int>(frame);
    e.kind = kind->kind;
    switch (kind->arguments) {
    case Arguments::None: break;
    case Arguments::Point:
    case Arguments::PointAndId:
        if (!readPoint(words, e.point)) {
            error = "\"" + word + "\" needs a point x y";
            return std::nullopt;
        }
        // The touch id may be left out: "3 down 10 20" keeps id 0, while "3 down 10 20 x" fails
        // here. The end must be tested first, since reading at the end would fail too.
        if (kind->arguments == Arguments::PointAndId && !atEnd(words) && !(words >> e.touchId)) {
            error = "\"" + word + "\": the touch id must be a whole number";
            return std::nullopt;
        }
        break;
    case Arguments::Word: {
        std::string typed;
        words >> typed;
        e.text = unescape(typed);
        break;
    }
    }
    // Leftovers make the whole line bad. "5 text a b" is refused, because the text is one word;
    // its blank has to be written as a\sb.
    if (!atEnd(words)) {
        std::string rest;
        std::getline(words, rest);
        constexpr size_t kShown = 40; // a long run of junk must not flood the log
        if (rest.size() > kShown) rest = rest.substr(0, kShown) + "...";
        error = "unexpected \"" + rest + "\" after the arguments of \"" + kind->name + "\"";
        return std::nullopt;
    }
    return e;
}

} // namespace

InputScript InputScript::parse(const std::string& text, const std::string& name) {
    InputScript script;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // In a file with CRLF line ends a blank line still holds '\r', which the test below would
        // not take for a blank, and it would be logged as a bad line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::string error;
        if (std::optional<ScriptEvent> e = parseLine(line, error)) script.add(std::move(*e));
        else Log::error("InputScript %s:%d: %s", name.c_str(), lineNo, error.c_str());
    }
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& path) {
    auto text = FileUtils::readFile(path);
    if (!text) return std::nullopt;
    return parse(*text, path);
}

void InputScript::add(ScriptEvent event) {
    // upper_bound places the event behind those of the same frame, so a down and an up added for
    // one frame keep that order.
    auto at = std::upper_bound(events_.begin(), events_.end(), event.frame,
                               [](int frame, const ScriptEvent& e) { return frame < e.frame; });
    events_.insert(at, std::move(event));
}

std::string InputScript::toText() const {
    std::ostringstream out;
    out << "# Quarryhook input script: <frame> <event> [arguments]\n";
    for (const ScriptEvent& e : events_) {
        const KindName& k = kindName(e.kind);
        out << e.frame << ' ' << k.name;
        if (k.arguments == Arguments::Point || k.arguments == Arguments::PointAndId) {
            char buf[64];
            // Two decimals are kept, so a point can shift by about 0.005 when written and parsed
            // again.
            std::snprintf(buf, sizeof buf, " %.2f %.2f", e.point.x, e.point.y);
            out << buf;
            // Id 0 is left out because the parser assumes it when none is given.
            if (k.arguments == Arguments::PointAndId && e.touchId != 0) out << ' ' << e.touchId;
        } else if (k.arguments == Arguments::Word) {
            out << ' ' << escape(e.text);
        }
        out << '\n';
    }
    return out.str();
}

bool InputScript::save(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    out << toText();
    // A failed open leaves the stream bad and the write does not clear that, so this test covers
    // both.
    if (!out) {
        Log::error("InputScript: cannot write \"%s\"", path.c_str());
        return false;
    }
    return true;
}

} // namespace qh
