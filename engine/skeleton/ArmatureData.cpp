/*
 * Samples keyframes into poses and finds bones and movements by name. A track's sample picks the
 * two keys around a time and hands them to the pose interpolation, then settles the display
 * itself.
 */
#include "engine/skeleton/ArmatureData.h"

#include <algorithm>

namespace qh {

BonePose BonePose::lerp(const BonePose& from, const BonePose& to, float f) {
    auto mix = [f](float a, float b) { return a + (b - a) * f; };
    BonePose p;
    p.position = {mix(from.position.x, to.position.x), mix(from.position.y, to.position.y)};
    p.scaleX = mix(from.scaleX, to.scaleX);
    p.scaleY = mix(from.scaleY, to.scaleY);
    p.rotation = mix(from.rotation, to.rotation);
    p.opacity = mix(from.opacity, to.opacity);
    p.display = to.display;
    return p;
}

// Relies on keys sorted by time. With keys at 0 and 1 seconds, a time of 0.25 blends them with f =
// 0.25; among keys of equal time the last one counts.
BonePose BoneTrack::sample(float time) const {
    if (keys.empty()) return {};
    // The last key at or before the time.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const BoneKeyframe& k) { return t < k.time; });
    if (next == keys.begin()) return keys.front().pose;
    const BoneKeyframe& key = *(next - 1);
    if (next == keys.end() || !key.tween || next->time <= key.time) return key.pose;
    BonePose p = BonePose::lerp(key.pose, next->pose, (time - key.time) / (next->time - key.time));
    // lerp took the next key's display; a display must change only when its own key is reached.
    p.display = key.pose.display;
    return p;
}

namespace {

// Names are short: compared in place, they need no call to the library's compare.
bool sameName(const std::string& name, std::string_view other) {
    if (name.size() != other.size()) return false;
    for (size_t i = 0; i < other.size(); ++i) {
        if (name[i] != other[i]) return false;
    }
    return true;
}

template <typename T> int indexByName(const std::vector<T>& items, std::string_view name) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (sameName(items[i].name, name)) return static_cast<int>(i);
    }
    return -1;
}

} // namespace

int ArmatureData::findBone(std::string_view boneName) const { return indexByName(bones, boneName); }

int ArmatureData::findMovement(std::string_view movementName) const { return indexByName(movements, movementName); }

} // namespace qh
