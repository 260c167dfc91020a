// A named sequence of a layout: its length, the sequence that follows it, the
// keyframe tracks of its nodes and its callbacks in time order.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/layout/TimelineTrack.h"

namespace qh {

class Timeline {
public:
    struct Callback {
        /// Seconds from the start of the timeline.
        float time = 0;
        /// The layout's name for it ("calFinish1", "OnStart2").
        std::string name;
        std::function<void()> function;
    };

    Timeline() = default;
    /// duration in seconds; chainTo: the sequence run when this one ends, or "".
    Timeline(std::string name, float duration, std::string chainTo = {});

    const std::string& getName() const { return name_; }
    float getDuration() const { return duration_; }
    const std::string& getChainTo() const { return chainTo_; }
    void setChainTo(const std::string& name) { chainTo_ = name; }

    void addTrack(TimelineTrack track) { tracks_.push_back(std::move(track)); }
    /// Keeps the callbacks in time order; callbacks of equal time keep the order they were added in.
    void addCallback(Callback callback);

    std::vector<TimelineTrack>& getTracks() { return tracks_; }
    const std::vector<TimelineTrack>& getTracks() const { return tracks_; }
    const std::vector<Callback>& getCallbacks() const { return callbacks_; }

private:
    std::string name_;
    float duration_ = 0;
    std::string chainTo_;
    std::vector<TimelineTrack> tracks_;
    std::vector<Callback> callbacks_;
};

} // namespace qh
