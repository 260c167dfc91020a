/*
 * Turns the JSON of a layout's timelines into Timeline objects and hands them to the animation
 * manager. The work goes down level by level, from timeline to track to keyframe or callback, and
 * a level that fails its checks logs a line and is dropped while its siblings carry on. Tracks
 * find their nodes by id in the LayoutContext, so the node tree must be built before read() is
 * called. Chains are checked only once the whole list is read, and the manager receives the
 * timelines last. The counters for tracks, keyframes and callbacks belong to the reader, so their
 * limits span all its timelines.
 */
#include "engine/layout/TimelineReader.h"

#include <algorithm>

#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/layout/AnimationManager.h"
#include "engine/layout/LayoutContext.h"
#include "engine/layout/LayoutOwner.h"
#include "engine/layout/Timeline.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace qh {

namespace {

// The keys known at each level. A key outside its list is reported and otherwise ignored; the
// object holding it is still read.
const std::vector<std::string> kTimelineKeys = {"name", "duration", "chainTo", "tracks", "callbacks"};
const std::vector<std::string> kTrackKeys = {"node", "property", "keyframes", "plist"};
const std::vector<std::string> kKeyframeKeys = {"time", "value", "easing", "rate"};
const std::vector<std::string> kCallbackKeys = {"time", "name"};

// Returns the unknown keys quoted and separated by commas, such as "foo", "bar", or an empty
// string when there are none. getMemberNames() needs an object, so callers test isObject() first.
std::string unknownKeys(const Json::Value& json, const std::vector<std::string>& known) {
    std::string out;
    for (const std::string& key : json.getMemberNames()) {
        if (std::find(known.begin(), known.end(), key) != known.end()) continue;
        out += (out.empty() ? "\"" : ", \"") + key + "\"";
    }
    return out;
}

} // namespace

// Counts one more item and tells whether it still fits. With a limit of 256, call 256 raises the
// count to 256 and passes; call 257 logs the error, raises it to 257 and fails. Later calls start
// above the limit, so they fail without logging again, even from another timeline's loop.
bool TimelineReader::withinLimit(int& count, int limit, const char* what) {
    if (count == limit)
        context_.error("", "more than " + std::to_string(limit) + " " + what + "; the rest are left out");
    return ++count <= limit;
}

void TimelineReader::read(const Json::Value& root, AnimationManager& manager) {
    std::vector<Timeline> timelines;
    if (root.isMember("timelines")) {
        const Json::Value& list = root["timelines"];
        if (!list.isArray()) context_.error("", "\"timelines\" must be an array of timeline objects");
        // This counter can be local because there is one list of timelines, while tracks,
        // keyframes and callbacks are counted across many lists.
        int count = 0;
        for (Json::ArrayIndex i = 0; list.isArray() && i < list.size(); ++i) {
            if (!withinLimit(count, kMaxTimelines, "timelines")) break;
            readTimeline(list[i], i, timelines);
        }
    }
    auto known = [&timelines](const std::string& name) {
        return std::any_of(timelines.begin(), timelines.end(), [&](const Timeline& t) { return t.getName() == name; });
    };
    // Done after the whole list is read, so a timeline may chain to one defined further down, or
    // to itself. An unknown target only removes the chain; the timeline stays.
    for (Timeline& t : timelines) {
        if (t.getChainTo().empty() || known(t.getChainTo())) continue;
        context_.error("timeline \"" + t.getName() + "\"",
                       "chains to unknown sequence \"" + t.getChainTo() + "\"; no chain");
        t.setChainTo("");
    }
    // This needs a loop of its own: moving a timeline out during the check above could empty its
    // name, and later chains to it would look unknown.
    for (Timeline& t : timelines) manager.addTimeline(std::move(t));
}

// Appends the timeline only when its name and duration are usable. Faults in its tracks or
// callbacks do not hold it back, so a timeline may end up with neither.
void TimelineReader::readTimeline(const Json::Value& json, Json::ArrayIndex index, std::vector<Timeline>& timelines) {
    std::string where = "timeline " + std::to_string(index);
    if (!json.isObject()) {
        context_.error(where, "must be a timeline object; left out");
        return;
    }
    // On a const value, operator[] gives a null value for a missing key, so isString() covers both
    // a missing name and one of the wrong type.
    if (!json["name"].isString() || json["name"].asString().empty()) {
        context_.error(where, "needs a \"name\"; left out");
        return;
    }
    const std::string name = json["name"].asString();
    where = "timeline \"" + name + "\"";
    // Names must be unique because chains refer to timelines by name. The first definition wins.
    if (std::any_of(timelines.begin(), timelines.end(), [&](const Timeline& t) { return t.getName() == name; })) {
        context_.error(where, "is defined twice; the second is left out");
        return;
    }
    if (std::string extra = unknownKeys(json, kTimelineKeys); !extra.empty())
        context_.error(where, "unknown key " + extra + " skipped");
    if (!json.isMember("duration")) {
        context_.error(where, "needs \"duration\" in seconds; left out");
        return;
    }
    auto duration = context_.number(json, "duration", where, 0, kMaxDuration);
    if (!duration) return;
    auto chainTo = context_.string(json, "chainTo", where);
    // Created before its contents are read, since keyframes and callbacks take their latest
    // allowed time from its duration.
    Timeline timeline(name, *duration, chainTo.value_or(""));

    if (json.isMember("tracks")) {
        const Json::Value& tracks = json["tracks"];
        if (!tracks.isArray()) context_.error(where, "\"tracks\" must be an array");
        for (Json::ArrayIndex i = 0; tracks.isArray() && i < tracks.size(); ++i) {
            // Counted before the track is read, so a track that is then left out uses up the limit
            // too.
            if (!withinLimit(tracks_, kMaxTracks, "tracks")) break;
            readTrack(tracks[i], where + ": track " + std::to_string(i), timeline);
        }
    }
    if (json.isMember("callbacks")) {
        const Json::Value& callbacks = json["callbacks"];
        if (!callbacks.isArray()) context_.error(where, "\"callbacks\" must be an array");
        for (Json::ArrayIndex i = 0; callbacks.isArray() && i < callbacks.size(); ++i) {
            if (!withinLimit(callbacks_, kMaxCallbacks, "callbacks")) break;
            readCallback(callbacks[i], where + ": callback " + std::to_string(i), timeline);
        }
    }
    timelines.push_back(std::move(timeline));
}

// The checks run from the track's shape to its node, its property and its keyframes. The track is
// added at the very end, so the timeline never holds a half-read one.
void TimelineReader::readTrack(const Json::Value& json, const std::string& where, Timeline& timeline) {
    LayoutContext& ctx = context_;
    if (!json.isObject()) {
        ctx.error(where, "must be a track object; left out");
        return;
    }
    if (std::string extra = unknownKeys(json, kTrackKeys); !extra.empty())
        ctx.error(where, "unknown key " + extra + " skipped");
    if (!json["node"].isString() || !json["property"].isString()) {
        ctx.error(where, "needs \"node\" (a node id) and \"property\", both strings; left out");
        return;
    }
    const std::string id = json["node"].asString();
    const std::string propertyName = json["property"].asString();
    Node* node = ctx.findId(id);
    if (!node) {
        ctx.error(where, "no node has the id \"" + id + "\"; left out");
        return;
    }
    TimelineTrack::Property property;
    if (!TimelineTrack::propertyFromName(propertyName, property)) {
        ctx.error(where, "unknown property \"" + propertyName +
                             "\" (position, scale, rotation, rotationX, rotationY, opacity, visible, spriteFrame, "
                             "color); left out");
        return;
    }
    if (property == TimelineTrack::Property::SpriteFrame) {
        // Tracks set frames through the same cast to Sprite, so on another kind of node the track
        // would have no effect at all.
        if (!dynamic_cast<Sprite*>(node)) {
            ctx.error(where, "\"spriteFrame\" needs a Sprite, and node \"" + id + "\" is a " + node->className() +
                                 "; left out");
            return;
        }
        // The sheet is loaded before the keyframes, which look up their frames by name in the same
        // cache.
        if (auto plist = ctx.fileName(json, "plist", where)) {
            if (!SpriteFrameCache::shared().addSpriteFramesWithFile(*plist))
                ctx.error(where, "sprite sheet \"" + *plist + "\" could not be loaded");
        }
    }
    const Json::Value& list = json["keyframes"];
    if (!list.isArray() || list.empty()) {
        ctx.error(where, "needs \"keyframes\", a non-empty array; left out");
        return;
    }
    std::vector<TimelineTrack::Keyframe> keyframes;
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        // Reaching the limit ends only the loop; the keyframes read so far still make a track.
        if (!withinLimit(keyframes_, kMaxKeyframes, "keyframes")) break;
        TimelineTrack::Keyframe k;
        std::string at = where + ": keyframe " + std::to_string(i);
        if (!readKeyframe(list[i], at, property, timeline.getDuration(), k)) continue;
        // Playback relies on time order, so a keyframe that goes back is dropped, not sorted in.
        // With times 0, 2, 1, 3 the 1 is dropped and 3 is compared with 2. Equal times are kept
        // and make the value jump.
        if (!keyframes.empty() && k.time < keyframes.back().time) {
            ctx.error(at, "comes before the keyframe ahead of it; left out");
            continue;
        }
        keyframes.push_back(std::move(k));
    }
    if (keyframes.empty()) {
        ctx.error(where, "has no usable keyframe; left out");
        return;
    }
    timeline.addTrack(TimelineTrack(node, property, std::move(keyframes)));
}

// Fills k and returns true when the keyframe can be used. On false k may be partly filled, and the
// caller throws it away. A wrong value sets ok and expected, so that one line after the switch
// reports it for most properties.
bool TimelineReader::readKeyframe(const Json::Value& json, const std::string& where, TimelineTrack::Property property,
                                  float duration, TimelineTrack::Keyframe& k) {
    using Property = TimelineTrack::Property;
    LayoutContext& ctx = context_;
    if (!json.isObject()) {
        ctx.error(where, "must be a keyframe object; left out");
        return false;
    }
    if (std::string extra = unknownKeys(json, kKeyframeKeys); !extra.empty())
        ctx.error(where, "unknown key " + extra + " skipped");
    if (!json.isMember("time") || !json.isMember("value")) {
        ctx.error(where, "needs \"time\" and \"value\"; left out");
        return false;
    }
    // The end of the timeline is included: with a duration of 2, a keyframe at 2 is accepted.
    auto time = ctx.number(json, "time", where, 0, duration);
    if (!time) return false;
    k.time = *time;
    const Json::Value& v = json["value"];
    bool ok = true;
    std::string expected;
    switch (property) {
    case Property::Position:
        if (auto p = LayoutContext::toVec2(v)) {
            k.value[0] = p->x;
            k.value[1] = p->y;
        } else {
            ok = false;
            expected = "[x, y] numbers";
        }
        break;
    case Property::Scale:
        if (auto s = LayoutContext::toNumber(v)) {
            // A single number scales both axes alike: 2 is stored as 2, 2, the same as [2, 2].
            k.value[0] = k.value[1] = *s;
        } else if (auto p = LayoutContext::toVec2(v)) {
            k.value[0] = p->x;
            k.value[1] = p->y;
        } else {
            ok = false;
            expected = "a number or [x, y] numbers";
        }
        break;
    case Property::Rotation:
    case Property::RotationX:
    case Property::RotationY:
        if (auto r = LayoutContext::toNumber(v)) k.value[0] = *r;
        else ok = false, expected = "a number of degrees";
        break;
    case Property::Opacity:
        // Out-of-range values are refused here, not clamped: 255 passes, 256 drops the keyframe.
        if (auto o = LayoutContext::toNumber(v); o && *o >= 0 && *o <= 255) k.value[0] = *o;
        else ok = false, expected = "a number from 0 to 255";
        break;
    case Property::Visible:
        if (v.isBool()) k.value[0] = v.asBool() ? 1.0f : 0.0f;
        else ok = false, expected = "true or false";
        break;
    case Property::Color:
        if (auto c = ctx.color(json, "value", where)) {
            k.value[0] = c->r;
            k.value[1] = c->g;
            k.value[2] = c->b;
        } else {
            return false; // the colour reader has said why
        }
        break;
    case Property::SpriteFrame:
        // Set up front because several of the branches below can fail and share this wording.
        expected = "{\"frame\": name} or {\"file\": picture}";
        // The size test makes the choice unambiguous: an object with both "frame" and "file" is
        // refused. isObject() has to come first, as looking up a key in a number or string is an
        // error in jsoncpp.
        if (v.isObject() && v.size() == 1 && v["frame"].isString()) {
            std::string name = v["frame"].asString();
            k.frame = SpriteFrameCache::shared().getSpriteFrameByName(name);
            if (!k.frame) {
                ctx.error(where, "unknown sprite frame \"" + name + "\"; left out");
                return false;
            }
        } else if (v.isObject() && v.size() == 1 && v["file"].isString()) {
            std::optional<std::string> file = ctx.fileName(v, "file", where);
            if (!file) return false;
            if (Texture* texture = TextureCache::shared().addImage(*file)) {
                // The whole picture becomes one frame, named after its file. A picture that does
                // not load leaves the frame null and ends in the general "value" error.
                k.frame = SpriteFrame::create(texture);
                if (k.frame) k.frame->setName(*file);
            }
            ok = k.frame != nullptr;
        } else {
            ok = false;
        }
        break;
    }
    if (!ok) {
        ctx.error(where, "\"value\" must be " + expected + "; left out");
        return false;
    }
    auto rate = ctx.number(json, "rate", where, 0.01f, 100);
    if (auto easing = ctx.string(json, "easing", where)) {
        // An unknown easing does not cost the keyframe; it keeps the default easing it was created
        // with. Without a usable "rate", 0 is passed on.
        if (auto e = KeyframeEasing::fromName(*easing, rate.value_or(0))) k.easing = *e;
        else ctx.error(where, "unknown easing \"" + *easing + "\" (" + KeyframeEasing::knownNames() + "); linear used");
    }
    return true;
}

// The name is resolved to a function while reading, so an unresolved callback shows up in the log
// at load time and not when the timeline plays.
void TimelineReader::readCallback(const Json::Value& json, const std::string& where, Timeline& timeline) {
    LayoutContext& ctx = context_;
    if (!json.isObject()) {
        ctx.error(where, "must be a callback object; left out");
        return;
    }
    if (std::string extra = unknownKeys(json, kCallbackKeys); !extra.empty())
        ctx.error(where, "unknown key " + extra + " skipped");
    if (!json.isMember("time") || !json["name"].isString() || json["name"].asString().empty()) {
        ctx.error(where, "needs \"time\" and a \"name\"; left out");
        return;
    }
    auto time = ctx.number(json, "time", where, 0, timeline.getDuration());
    auto name = ctx.string(json, "name", where);
    if (!time || !name) return;
    std::function<void()> function;
    // Without an owner the function stays empty, and the callback is reported and left out like an
    // unresolved one.
    if (LayoutOwner* owner = ctx.owner()) function = owner->resolveCallback(*name);
    if (!function) {
        ctx.error(where, "callback \"" + *name + "\" is not resolved by " + ctx.ownerClass());
        return;
    }
    // Unlike keyframes, callbacks may be listed in any order, because addCallback() sorts them by
    // time.
    timeline.addCallback({*time, *name, std::move(function)});
}

} // namespace qh
