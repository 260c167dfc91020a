/*
 * Plays the keyframes of one property onto its node. start() resets the run and shows time 0;
 * apply() then finds the current keyframe and either interpolates towards the next one or, for
 * step properties, switches when the keyframe changes. A finished track ignores apply() until
 * start() is called again.
 */
#include "engine/layout/TimelineTrack.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Sprite.h"

namespace qh {

namespace {

struct PropertyName {
    const char* name;
    TimelineTrack::Property property;
};

constexpr PropertyName kPropertyNames[] = {
    {"position", TimelineTrack::Property::Position},   {"scale", TimelineTrack::Property::Scale},
    {"rotation", TimelineTrack::Property::Rotation},   {"rotationX", TimelineTrack::Property::RotationX},
    {"rotationY", TimelineTrack::Property::RotationY}, {"opacity", TimelineTrack::Property::Opacity},
    {"visible", TimelineTrack::Property::Visible},     {"spriteFrame", TimelineTrack::Property::SpriteFrame},
    {"color", TimelineTrack::Property::Color},
};

// Rounds, then clamps: 127.6 gives 128 and 300 gives 255. Without the clamp, an eased value beyond
// its keyframes could wrap around in the byte.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

} // namespace

TimelineTrack::TimelineTrack(Node* target, Property property, std::vector<Keyframe> keyframes)
    : target_(target), property_(property), keyframes_(std::move(keyframes)) {}

bool TimelineTrack::propertyFromName(const std::string& name, Property& property) {
    for (const PropertyName& p : kPropertyNames) {
        if (name == p.name) {
            property = p.property;
            return true;
        }
    }
    return false;
}

void TimelineTrack::start() {
    finished_ = false;
    // No keyframe has this index, so the first step of a run is set even if the last run ended on
    // it.
    stepShown_ = static_cast<size_t>(-1);
    apply(0);
}

void TimelineTrack::apply(double time) {
    if (finished_ || keyframes_.empty()) return;
    Node* node = target_.get();
    // The track holds its node weakly; once the node is gone, the run ends.
    if (!node) {
        finished_ = true;
        return;
    }
    // The last keyframe at or before `time` (within the tolerance); before the first, the first.
    size_t i = 0;
    while (i + 1 < keyframes_.size() && keyframes_[i + 1].time <= time + kTimeTolerance) ++i;
    const Keyframe& from = keyframes_[i];
    // Set before the value is written, so this call still writes the last value and the next
    // returns early. A lone keyframe at 0 finishes within start().
    if (i + 1 == keyframes_.size() && from.time <= time + kTimeTolerance) finished_ = true;
    if (isStep(property_)) {
        setStep(node, i);
        return;
    }
    if (finished_ || from.time > time + kTimeTolerance) {
        set(node, from.value);
        return;
    }
    const Keyframe& to = keyframes_[i + 1];
    double span = to.time - from.time;
    // From 1 s to 3 s, time 1.5 gives 0.5 / 2 = 0.25; a linear change from 0 to 100 is then at 25.
    float t = span > 0 ? static_cast<float>(std::clamp((time - from.time) / span, 0.0, 1.0)) : 1.0f;
    if (time - from.time <= kTimeTolerance) t = 0;
    float p = from.easing.apply(t);
    float value[3];
    for (int k = 0; k < 3; ++k) value[k] = from.value[k] + (to.value[k] - from.value[k]) * p;
    set(node, value);
}

void TimelineTrack::setStep(Node* node, size_t index) {
    // Writes only on a change of keyframe, so a value set elsewhere in between is left alone.
    if (index == stepShown_) return;
    stepShown_ = index;
    const Keyframe& k = keyframes_[index];
    if (property_ == Property::Visible) {
        node->setVisible(k.value[0] != 0);
    } else if (auto* sprite = dynamic_cast<Sprite*>(node); sprite && k.frame) {
        sprite->setSpriteFrame(k.frame.get());
    }
}

void TimelineTrack::set(Node* node, const float* v) const {
    switch (property_) {
    case Property::Position: node->setPosition(v[0], v[1]); break;
    case Property::Scale:
        node->setScaleX(v[0]);
        node->setScaleY(v[1]);
        break;
    case Property::Rotation: node->setRotation(v[0]); break;
    case Property::RotationX: node->setRotationX(v[0]); break;
    case Property::RotationY: node->setRotationY(v[0]); break;
    case Property::Opacity: node->setOpacity(toByte(v[0])); break;
    case Property::Color: node->setColor({toByte(v[0]), toByte(v[1]), toByte(v[2])}); break;
    case Property::Visible:
    case Property::SpriteFrame: break;
    }
}

} // namespace qh
