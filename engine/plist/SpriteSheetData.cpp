/*
 * Turns the value tree of a sprite sheet into frame records for sheet formats 0 to 3. The format
 * number picks one reader for the whole sheet, and that reader fetches its own set of keys through
 * a FrameReader, which checks types, parses brace text and leaves any fault in an error string
 * shared with the loop. A fault in the sheet's structure gives no data at all, while a fault in
 * one frame is logged and costs that frame alone.
 */
#include "engine/plist/SpriteSheetData.h"

#include "engine/base/Log.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <string_view>

namespace qh {

namespace {

/// Reads the brace notation "{a,b}" and "{{a,b},{c,d}}" and nothing looser.
class BraceText {
public:
    // Keeps a view and a cursor, so the text must outlive it. A failed step does not move the
    // cursor back, which makes an object good for one attempt.
    explicit BraceText(std::string_view s) : s_(s) {}

    // The && chain runs left to right and stops at the first mismatch, so each step starts where
    // the one before it ended.
    bool pair(float& a, float& b) { return take('{') && number(a) && take(',') && number(b) && take('}'); }
    // Callers finish with this so that trailing text, as in "{1,2}x", is refused.
    bool atEnd() {
        skipSpace();
        return i_ == s_.size();
    }
    bool take(char c) {
        skipSpace();
        if (i_ >= s_.size() || s_[i_] != c) return false;
        ++i_;
        return true;
    }

private:
    bool number(float& out) {
        skipSpace();
        const char* begin = s_.data() + i_;
        const char* end = s_.data() + s_.size();
        auto [stop, ec] = std::from_chars(begin, end, out);
        // from_chars would take "inf" and "nan"; they are refused like text that is no number.
        if (ec != std::errc() || !std::isfinite(out)) return false;
        i_ += static_cast<size_t>(stop - begin);
        return true;
    }
    void skipSpace() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t')) ++i_;
    }

    std::string_view s_;
    size_t i_ = 0;
};

bool parsePoint(std::string_view s, Vec2& out) {
    BraceText t(s);
    return t.pair(out.x, out.y) && t.atEnd();
}

bool parseSize(std::string_view s, Size& out) {
    BraceText t(s);
    return t.pair(out.width, out.height) && t.atEnd() && out.width >= 0 && out.height >= 0;
}

// "{{2,4},{30,16}}" gives origin (2, 4) and size 30 x 16. out may be partly written when this
// returns false, so a caller must not use it then.
bool parseRect(std::string_view s, Rect& out) {
    BraceText t(s);
    return t.take('{') && t.pair(out.origin.x, out.origin.y) && t.take(',') &&
           t.pair(out.size.width, out.size.height) && t.take('}') && t.atEnd() && out.size.width >= 0 &&
           out.size.height >= 0;
}

/// Quoted for an error line, cut short so a huge value cannot flood the log.
std::string quoted(const std::string& s) {
    constexpr size_t kMax = 40;
    return "\"" + s.substr(0, kMax) + (s.size() > kMax ? "...\"" : "\"");
}

/// Reads one frame's dict; on bad data returns false with the fault in error.
class FrameReader {
public:
    // Both references must outlive the reader; the loop in fromPlist makes a new reader and error
    // string for each frame.
    FrameReader(const ValueMap& dict, std::string& error) : dict_(dict), error_(error) {}

    // An absent optional key succeeds and leaves out untouched, so whatever the caller put there
    // beforehand is the default.
    bool number(const char* key, float& out, bool required) {
        auto it = dict_.find(key);
        if (it == dict_.end()) return !required || missing(key);
        Value::Type type = it->second.type();
        double d = it->second.asDouble();
        // Written as a negated comparison so that NaN fails as well; the bound keeps the cast to
        // float within its range.
        if ((type != Value::Type::Int && type != Value::Type::Double) || !(std::fabs(d) <= FLT_MAX)) {
            error_ = std::string("\"") + key + "\" is not a number";
            return false;
        }
        out = static_cast<float>(d);
        return true;
    }

    template <typename T> bool braces(const char* key, T& out, bool required, bool (*parse)(std::string_view, T&)) {
        auto it = dict_.find(key);
        if (it == dict_.end()) return !required || missing(key);
        // Parsed into a temporary, because a parser can fail after writing some fields and out may
        // hold a default that must survive.
        T parsed{};
        if (it->second.type() != Value::Type::String || !parse(it->second.asString(), parsed)) {
            error_ = std::string("bad \"") + key + "\" text " + quoted(it->second.asString());
            return false;
        }
        out = parsed;
        return true;
    }

    bool flag(const char* key) const {
        auto it = dict_.find(key);
        return it != dict_.end() && it->second.asBool(false);
    }

private:
    bool missing(const char* key) {
        error_ = std::string("\"") + key + "\" is missing";
        return false;
    }

    const ValueMap& dict_;
    std::string& error_;
};

bool readFormat0(FrameReader& r, SpriteSheetFrame& f, std::string& error) {
    if (!r.number("x", f.rect.origin.x, true) || !r.number("y", f.rect.origin.y, true) ||
        !r.number("width", f.rect.size.width, true) || !r.number("height", f.rect.size.height, true) ||
        !r.number("offsetX", f.offset.x, false) || !r.number("offsetY", f.offset.y, false)) {
        return false;
    }
    // The default for a sheet that gives no original size: it must follow the reading of rect and
    // come before the optional keys. Width 30 with originalWidth 40 ends as a source width of 40.
    f.sourceSize = f.rect.size;
    if (!r.number("originalWidth", f.sourceSize.width, false) ||
        !r.number("originalHeight", f.sourceSize.height, false)) {
        return false;
    }
    // number accepts negative values, which offsets need, so sizes are checked here; the brace
    // formats have this check in their parsers.
    if (f.rect.size.width < 0 || f.rect.size.height < 0 || f.sourceSize.width < 0 || f.sourceSize.height < 0) {
        error = "negative size";
        return false;
    }
    return true;
}

bool readFormat2(FrameReader& r, SpriteSheetFrame& f) {
    if (!r.braces("frame", f.rect, true, parseRect) || !r.braces("offset", f.offset, false, parsePoint)) return false;
    f.rotated = r.flag("rotated");
    // Set after rect is read and before sourceSize, which replaces it only when present.
    f.sourceSize = f.rect.size;
    return r.braces("sourceSize", f.sourceSize, false, parseSize);
}

bool readFormat3(FrameReader& r, SpriteSheetFrame& f) {
    // spriteSize, when present, replaces the size that textureRect gave: "{{2,4},{30,16}}" with
    // "{28,16}" leaves a 28 x 16 rectangle at (2, 4).
    if (!r.braces("textureRect", f.rect, true, parseRect) || !r.braces("spriteOffset", f.offset, false, parsePoint) ||
        !r.braces("spriteSize", f.rect.size, false, parseSize)) {
        return false;
    }
    f.rotated = r.flag("textureRotated");
    f.sourceSize = f.rect.size;
    return r.braces("spriteSourceSize", f.sourceSize, false, parseSize);
}

} // namespace

std::optional<SpriteSheetData> SpriteSheetData::fromPlist(const Value& root, const std::string& name) {
    const Value& frames = root["frames"];
    if (frames.type() != Value::Type::Map) {
        Log::error("sprite sheet %s: no \"frames\" dict", name.c_str());
        return std::nullopt;
    }
    SpriteSheetData sheet;
    const Value& metadata = root["metadata"];
    const Value& format = metadata["format"];
    if (!format.isNone()) {
        // The number must be stored as an integer; a real or a string such as "2" is refused too.
        if (format.type() != Value::Type::Int || format.asInt() < 0 || format.asInt() > 3) {
            Log::error("sprite sheet %s: unknown format %s", name.c_str(), quoted(format.asString()).c_str());
            return std::nullopt;
        }
        sheet.format = format.asInt();
    }
    sheet.textureFileName = metadata["textureFileName"].asString();

    for (const auto& [frameName, frameValue] : frames.asMap()) {
        std::string error;
        SpriteSheetFrame frame;
        bool ok = false;
        if (frameValue.type() != Value::Type::Map) {
            error = "not a dict";
        } else {
            FrameReader reader(frameValue.asMap(), error);
            // Formats 1 and 2 share a reader, and the range check above means default can only be
            // 3.
            switch (sheet.format) {
            case 0: ok = readFormat0(reader, frame, error); break;
            case 1:
            case 2: ok = readFormat2(reader, frame); break;
            default: ok = readFormat3(reader, frame); break;
            }
        }
        if (!ok) {
            Log::error("sprite sheet %s: frame \"%s\": %s; frame skipped", name.c_str(), frameName.c_str(),
                       error.c_str());
            continue;
        }
        sheet.frames.emplace(frameName, frame);
    }
    return sheet;
}

} // namespace qh
