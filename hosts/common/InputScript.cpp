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

struct KindName {
    ScriptEvent::Kind kind;
    const char* name;
    bool hasPoint;
};
constexpr KindName kKinds[] = {
    {ScriptEvent::Kind::Tap, "tap", true},          {ScriptEvent::Kind::Down, "down", true},
    {ScriptEvent::Kind::Move, "move", true},        {ScriptEvent::Kind::Up, "up", true},
    {ScriptEvent::Kind::Back, "back", false},       {ScriptEvent::Kind::Background, "background", false},
    {ScriptEvent::Kind::Foreground, "foreground", false}, {ScriptEvent::Kind::Text, "text", false},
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
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        char c = s[++i];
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

} // namespace

InputScript InputScript::parse(const std::string& text, const std::string& name) {
    InputScript script;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream words(line);
        long long frame = -1;
        std::string word;
        ScriptEvent e;
        if (!(words >> frame) || frame < 0 || frame > kMaxFrame || !(words >> word)) {
            Log::error("InputScript %s:%d: expected \"<frame> <event> ...\"", name.c_str(), lineNo);
            continue;
        }
        const KindName* kind = findKind(word);
        if (!kind) {
            Log::error("InputScript %s:%d: unknown event \"%s\"", name.c_str(), lineNo, word.c_str());
            continue;
        }
        e.frame = static_cast<int>(frame);
        e.kind = kind->kind;
        if (kind->hasPoint) {
            float x = 0, y = 0;
            if (!(words >> x >> y) || !std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > kMaxCoordinate ||
                std::fabs(y) > kMaxCoordinate) {
                Log::error("InputScript %s:%d: \"%s\" needs a point x y", name.c_str(), lineNo, word.c_str());
                continue;
            }
            e.point = {x, y};
            int id = 0;
            if (words >> id) e.touchId = id;
        } else if (e.kind == ScriptEvent::Kind::Text) {
            std::string rest;
            words >> rest;
            e.text = unescape(rest);
        }
        script.add(std::move(e));
    }
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& path) {
    auto text = FileUtils::readFile(path);
    if (!text) return std::nullopt;
    return parse(*text, path);
}

void InputScript::add(ScriptEvent event) {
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
        if (k.hasPoint) {
            char buf[64];
            std::snprintf(buf, sizeof buf, " %.2f %.2f", e.point.x, e.point.y);
            out << buf;
            if (e.touchId != 0) out << ' ' << e.touchId;
        } else if (e.kind == ScriptEvent::Kind::Text) {
            out << ' ' << escape(e.text);
        }
        out << '\n';
    }
    return out.str();
}

bool InputScript::save(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    out << toText();
    if (!out) {
        Log::error("InputScript: cannot write \"%s\"", path.c_str());
        return false;
    }
    return true;
}

} // namespace qh
