// Reads the "timelines" of a layout root into its animation manager: each
// sequence's length, chained sequence, keyframe tracks on nodes by id, and
// callbacks resolved through the owner. A bad keyframe, track or callback is
// logged and left out; the rest of its sequence stays.
#pragma once

#include <string>
#include <vector>

#include <json/json.h>

#include "engine/layout/Timeline.h"
#include "engine/layout/TimelineTrack.h"

namespace qh {

class AnimationManager;
class LayoutContext;

class TimelineReader {
public:
    static constexpr int kMaxTimelines = 256;
    static constexpr int kMaxTracks = 4096;
    static constexpr int kMaxKeyframes = 65536;
    static constexpr int kMaxCallbacks = 4096;
    /// Longest sequence, in seconds.
    static constexpr float kMaxDuration = 3600;

    explicit TimelineReader(LayoutContext& context) : context_(context) {}

    /// Reads root["timelines"] (if any) into the manager.
    void read(const Json::Value& root, AnimationManager& manager);

private:
    void readTimeline(const Json::Value& json, Json::ArrayIndex index, std::vector<Timeline>& timelines);
    void readTrack(const Json::Value& json, const std::string& where, Timeline& timeline);
    bool readKeyframe(const Json::Value& json, const std::string& where, TimelineTrack::Property property,
                      float duration, TimelineTrack::Keyframe& keyframe);
    void readCallback(const Json::Value& json, const std::string& where, Timeline& timeline);
    bool withinLimit(int& count, int limit, const char* what);

    LayoutContext& context_;
    int tracks_ = 0;
    int keyframes_ = 0;
    int callbacks_ = 0;
};

} // namespace qh
