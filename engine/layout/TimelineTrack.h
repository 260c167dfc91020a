// The keyframes of one property of one node within a timeline. Between two
// keyframes the value follows the easing of the earlier one; before the first
// keyframe the first value holds, and at the last keyframe's time the last value
// is set exactly once, after which the track leaves the property alone.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/layout/KeyframeEasing.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

namespace qh {

class TimelineTrack {
public:
    enum class Property { Position, Scale, Rotation, RotationX, RotationY, Opacity, Visible, SpriteFrame, Color };

    struct Keyframe {
        /// Seconds from the start of the timeline.
        float time = 0;
        /// Position x, y; scale x, y; one angle in degrees; opacity 0..255; visible 0/1; colour r, g, b.
        float value[3] = {0, 0, 0};
        /// The frame a SpriteFrame track shows.
        RefPtr<qh::SpriteFrame> frame;
        /// Easing from this keyframe to the next.
        KeyframeEasing easing;
    };

    /// Times within this many seconds count as reached, so float frame steps land on keyframes.
    static constexpr double kTimeTolerance = 1e-4;

    /// Keyframes in time order (not checked here: the reader sorts them out).
    TimelineTrack(Node* target, Property property, std::vector<Keyframe> keyframes);

    /// Finds the property of a layout name ("position", "spriteFrame", ...); false when unknown.
    static bool propertyFromName(const std::string& name, Property& property);
    /// True for properties that change in steps (visible, spriteFrame) rather than by interpolation.
    static bool isStep(Property property) { return property == Property::Visible || property == Property::SpriteFrame; }

    /// Forgets the last run and sets the value of time 0.
    void start();
    /// Sets the value at `time` seconds (a finished track does nothing).
    void apply(double time);

private:
    void set(Node* node, const float* value) const;
    void setStep(Node* node, size_t index);

    WeakRef<Node> target_;
    Property property_;
    std::vector<Keyframe> keyframes_;
    bool finished_ = false;
    size_t stepShown_ = static_cast<size_t>(-1);
};

} // namespace qh
